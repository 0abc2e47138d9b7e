/*
 * Holds one node of the menu tree and keeps its QAction in step with it. Text and shortcut are
 * stored as given and turned into what Qt shows whenever they change. The enabled state has two
 * homes: the action normally, a private flag between beginPass and endPass. Each parent owns its
 * children, and they point back to it without owning.
 */
#include "shell/MenuItem.h"

#include <QAction>

MenuItem::MenuItem(const QString &name, const QString &text, Kind kind, bool autoEnable,
                   const QString &shortcut)
    : name_(name), kind_(kind), autoEnable_(autoEnable), shortcut_(shortcut),
      action_(std::make_unique<QAction>())
{
    action_->setObjectName(name);
    action_->setSeparator(kind == Kind::Separator);
    switch (kind) {
    case Kind::About: action_->setMenuRole(QAction::AboutRole); break;
    case Kind::Preferences: action_->setMenuRole(QAction::PreferencesRole); break;
    case Kind::Quit: action_->setMenuRole(QAction::QuitRole); break;
    default: action_->setMenuRole(QAction::NoRole); break;
    }
    action_->setShortcut(keys());
    setText(text);
}

MenuItem::~MenuItem() = default;

void MenuItem::setText(const QString &text)
{
    text_ = text;
    updateActionText();
}

QKeySequence MenuItem::keys() const
{
    return keysOf(shortcut_);
}

QKeySequence MenuItem::keysOf(const QString &shortcut)
{
    // "Cmd+Option+S" becomes "Ctrl+Alt+S", which Qt's portable format can parse; an empty shortcut
    // gives an empty sequence.
    QString portable = shortcut;
    portable.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    portable.replace(QStringLiteral("Option+"), QStringLiteral("Alt+"));
    return QKeySequence(portable, QKeySequence::PortableText);
}

void MenuItem::showKeysOnly()
{
    keysShownOnly_ = true;
    // With the action's shortcut gone, the keys appear only through the text, so it must be built
    // again.
    action_->setShortcut(QKeySequence());
    updateActionText();
}

void MenuItem::updateActionText()
{
    // A separator's "-" is its kind, not a text: menus would show it as a heading.
    if (kind_ == Kind::Separator)
        return;
    // "&" would mark a mnemonic; the text is shown as it is.
    QString shown = text_;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // A tab separates the text from the keys a menu shows at its right.
    if (keysShownOnly_)
        shown += QLatin1Char('\t') + keys().toString(QKeySequence::NativeText);
    action_->setText(shown);
}

bool MenuItem::isEnabled() const
{
    // Reads during a pass see the pending value, as the action still holds the state from before
    // it.
    return inPass_ ? passEnabled_ : action_->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    if (inPass_)
        passEnabled_ = enabled;
    else
        action_->setEnabled(enabled);
}

void MenuItem::beginPass(bool enabled)
{
    inPass_ = true;
    passEnabled_ = enabled;
}

void MenuItem::endPass()
{
    // Without a beginPass there is no pending value, and a stale passEnabled_ must not reach the
    // action.
    if (!inPass_)
        return;
    inPass_ = false;
    action_->setEnabled(passEnabled_);
}

bool MenuItem::isVisible() const
{
    return action_->isVisible();
}

void MenuItem::setVisible(bool visible)
{
    action_->setVisible(visible);
}

MenuItem *MenuItem::append(std::unique_ptr<MenuItem> child)
{
    return insert(int(children_.size()), std::move(child));
}

MenuItem *MenuItem::insert(int position, std::unique_ptr<MenuItem> child)
{
    // The position must lie between 0 and the number of children. The plain pointer is taken
    // before the move empties child.
    child->parent_ = this;
    MenuItem *added = child.get();
    children_.insert(children_.begin() + position, std::move(child));
    return added;
}

MenuItem *MenuItem::find(const QString &name)
{
    if (name_ == name)
        return this;
    for (const auto &child : children_) {
        if (MenuItem *found = child->find(name))
            return found;
    }
    return nullptr;
}
