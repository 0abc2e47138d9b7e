#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QAction;

// One item of the menu bar: a menu title, a submenu holder, a command, a
// separator or a member of a run-time list. Every window's menus show the
// item's one QAction, so a change made here shows in all of them.
class MenuItem {
public:
    enum class Kind { Plain, Separator, About, Preferences, Quit, ListMember };

    // shortcut in the stored notation: "Cmd+N", "Cmd+Option+S" or "".
    MenuItem(const QString &name, const QString &text, Kind kind, bool autoEnable,
             const QString &shortcut = {});
    virtual ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    QString name() const { return name_; }
    Kind kind() const { return kind_; }
    bool autoEnable() const { return autoEnable_; }
    // Members of a run-time list: 0 for the one built with the bar, then 1, 2 ...
    int index() const { return index_; }

    QString text() const { return text_; }
    void setText(const QString &text);
    QString shortcut() const { return shortcut_; }
    // The keys the shortcut stands for (Command is Ctrl, Option is Alt).
    QKeySequence keys() const;
    // Shows the keys beside the text without taking them, for the second
    // item of a pair that shares a shortcut (Qt would fire neither).
    void showKeysOnly();

    bool isEnabled() const;
    void setEnabled(bool enabled);
    // During an enabling pass the state is worked out first and shown at the
    // end, so an item that ends as it was does not flicker in open menus.
    void beginPass(bool enabled);
    void endPass();
    bool isVisible() const;
    void setVisible(bool visible);

    QAction *action() const { return action_.get(); }

    MenuItem *parentItem() const { return parent_; }
    const std::vector<std::unique_ptr<MenuItem>> &children() const { return children_; }
    bool hasChildren() const { return !children_.empty(); }
    MenuItem *append(std::unique_ptr<MenuItem> child);
    // Inserts at position (0 first) among the children.
    MenuItem *insert(int position, std::unique_ptr<MenuItem> child);

    // Depth first, this item first, or nullptr.
    MenuItem *find(const QString &name);

    static QKeySequence keysOf(const QString &shortcut);

protected:
    void setIndex(int index) { index_ = index; }

private:
    void updateActionText();

    QString name_;
    Kind kind_;
    bool autoEnable_;
    QString shortcut_;
    bool keysShownOnly_ = false;
    bool inPass_ = false;
    bool passEnabled_ = false;
    int index_ = 0;
    QString text_;
    std::unique_ptr<QAction> action_;
    MenuItem *parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
};
