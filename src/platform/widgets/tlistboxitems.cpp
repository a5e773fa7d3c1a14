/*
 * The lines live only in the owner list widget, which counts, adds and returns them.
 */
#include "tlistboxitems.h"

#include <platform/kernel/stockstrings.h>
#include <QListWidget>
#include <runtime/exception.h>

void TListBoxItems::Add(const QString& line)
{
    if (Count() >= lineLimit)
        throw Exception(StockStrings::InsertLineError);
    owner.addItem(line);
}

void TListBoxItems::Clear()
{
    owner.clear();
}

int TListBoxItems::Count() const
{
    return owner.count();
}

QString TListBoxItems::operator[](int index) const
{
    // The index must be from 0 to Count() - 1.
    return owner.item(index)->text();
}
