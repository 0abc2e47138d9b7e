#include "controls/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace TextFit {

namespace {

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int buttonNeed(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return widestLine(button.fontMetrics(), button.text()) + button.width() - contents.width();
}

int popupNeed(const QComboBox &popup)
{
    QStyleOptionComboBox option;
    option.initFrom(&popup);
    option.editable = popup.isEditable();
    const QRect field = popup.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &popup);
    int widest = 0;
    for (int row = 0; row < popup.count(); ++row)
        widest = std::max(widest, popup.fontMetrics().horizontalAdvance(popup.itemText(row)));
    // The style draws the row one pixel in from each side of the field.
    return widest == 0 ? 0 : widest + 2 + popup.width() - field.width();
}

} // namespace

int neededWidth(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text().isEmpty() || label->wordWrap() ? 0 : label->sizeHint().width();
    if (const auto *box = qobject_cast<const QCheckBox *>(&control))
        return box->text().isEmpty() ? 0 : box->sizeHint().width();
    if (const auto *radio = qobject_cast<const QRadioButton *>(&control))
        return radio->text().isEmpty() ? 0 : radio->sizeHint().width();
    if (const auto *button = qobject_cast<const QPushButton *>(&control))
        return button->text().isEmpty() ? 0 : buttonNeed(*button);
    if (const auto *popup = qobject_cast<const QComboBox *>(&control))
        return popupNeed(*popup);
    return 0;
}

void growToText(QWidget &window)
{
    for (QWidget *control : window.findChildren<QWidget *>()) {
        const int needed = neededWidth(*control);
        if (needed <= control->width())
            continue;
        QRect bounds = control->geometry();
        const auto *label = qobject_cast<const QLabel *>(control);
        if (label && label->alignment().testFlag(Qt::AlignRight))
            bounds.setLeft(bounds.right() + 1 - needed);
        else
            bounds.setWidth(needed);
        if (const QWidget *parent = control->parentWidget()) {
            if (bounds.right() >= parent->width())
                bounds.moveRight(parent->width() - 1);
            if (bounds.left() < 0)
                bounds.moveLeft(0);
        }
        control->setGeometry(bounds);
    }
}

} // namespace TextFit
