#pragma once

#include <climits>
#include <QString>

class QListWidget;

// The lines of a list box, as a form's code adds and reads them.
class TListBoxItems
{
public:
    explicit TListBoxItems(QListWidget& owner)
        : owner(owner)
    { }
    // Appends a line; raises Exception when the list can take no more lines.
    void Add(const QString& line);
    void Clear();
    int Count() const;
    QString operator[](int index) const;

    // How many lines the list takes before it refuses more: by default INT_MAX, as many as a row
    // number can count.
    int LineLimit() const { return lineLimit; }
    void setLineLimit(int limit) { lineLimit = limit; }

private:
    QListWidget& owner;
    int lineLimit = INT_MAX;
};
