#pragma once

#include <QObject>

// The sender type of the classic event handlers.
using TObject = QObject;
