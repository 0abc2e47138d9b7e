#pragma once

#include <QComboBox>
#include <QStringList>

#include <optional>

// A popup menu filled from a list of texts ("-" is a separator) and selected
// by its visible text, ignoring letter case. Change is raised whenever the
// selection is set, by the user or by code, but not while Init fills it.
class PopUpMenu2 : public QComboBox {
    Q_OBJECT

public:
    explicit PopUpMenu2(QWidget *parent = nullptr);

    // Selects the first row whose text equals text ignoring case; nothing
    // changes when none does.
    void Settext(const QString &text);
    // Replaces the rows by items, in order; no items leaves it empty. No row
    // is selected afterwards and no Change is raised.
    void Init(const std::optional<QStringList> &items);

    // Selects the row by code and raises Change, also when it was selected.
    void setListIndex(int row);
    bool isSeparator(int row) const;

signals:
    void Change();
};
