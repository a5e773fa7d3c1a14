#pragma once

#include <QString>

// The title that an application has unless it sets one: the executable's file name up to its
// first dot, its first letter capital and the rest small.
QString ApplicationTitle(const QString& executableFileName);
