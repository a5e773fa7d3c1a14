#include "tlistboxitems.h"

#include <platform/kernel/stockstrings.h>
#include <platform/widgets/tlistbox.h>
#include <runtime/exception.h>

void TListBoxItems::Add(const QString& line)
{
    if (Count() >= owner.LineLimit())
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
    return owner.item(index)->text();
}
