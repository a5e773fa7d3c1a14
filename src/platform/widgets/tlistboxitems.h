#pragma once

#include <QString>

class TListBox;

// The lines of a list box, as a form's code adds and reads them.
class TListBoxItems
{
public:
    explicit TListBoxItems(TListBox& owner)
        : owner(owner)
    { }
    // Appends a line; raises Exception when the list can take no more lines.
    void Add(const QString& line);
    void Clear();
    int Count() const;
    QString operator[](int index) const;

private:
    TListBox& owner;
};
