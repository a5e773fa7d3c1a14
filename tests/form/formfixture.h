#pragma once

#include "widgetsuite.h"

#include <form/uKivrel.h>
#include <memory>
#include <platform/tbitbtn.h>
#include <platform/tlistbox.h>

// A form made as the application object makes it, owned by the test.
inline std::unique_ptr<TForm1> createForm()
{
    auto form = std::make_unique<TForm1>();
    form->AfterConstruction();
    return form;
}

inline QStringList lines(TListBox* list)
{
    QStringList result;
    for (int i = 0; i < list->Items().Count(); ++i)
        result.append(list->Items()[i]);
    return result;
}

inline QStringList numberLines(const std::vector<std::int32_t>& numbers)
{
    QStringList result;
    for (std::int32_t number : numbers)
        result.append(QString::number(number));
    return result;
}
