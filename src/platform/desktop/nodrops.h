#pragma once

class QObject;

// The program's windows take no drops from other programs, for as long as the owner lasts.
void TakeNoDrops(QObject& owner);
