/*
 * QTest runs these two slots around each test function.
 */
#include "smallformsuite.h"

void SmallFormSuite::init()
{
    form = std::make_unique<SmallForm>();
    form->AfterConstruction();
}

void SmallFormSuite::cleanup()
{
    MessageBox::setAnswerer({});
    // Destroyed before the check, which waits for leftover top-level windows to go.
    form.reset();
    KIVREL_VERIFY_NO_WINDOW_LEFT();
}
