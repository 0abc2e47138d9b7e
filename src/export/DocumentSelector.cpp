/*
 * Keeps two lists in step: the names the popup shows and tags_, which holds the window or template
 * file behind each row. RefreshList rebuilds both from the open windows and the host's templates,
 * and GetDocument, SetDocument and FollowTitles go between row and document through tags_, by row
 * index.
 */
#include "export/DocumentSelector.h"

#include "document/DocumentHost.h"
#include "document/Main.h"
#include "export/DocumentRowNames.h"
#include "shell/WindowOrder.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The window a template row hands out when no copy is asked for: created on
// first use, the same window while it is open.
Main *sharedTemplateWindow()
{
    // The pointer turns null when the window is destroyed, so the next call makes a new one
    // instead of using a dead one.
    static QPointer<Main> window;
    if (!window || window->closed())
        window = new Main;
    return window;
}

bool usable(const Main *window)
{
    return window && !window->closed();
}

} // namespace

DocumentSelector::DocumentSelector(QWidget *parent) : PopUpMenu2(parent) {}

void DocumentSelector::Event_Open()
{
    emit openevent();
    RefreshList();
}

void DocumentSelector::Event_MouseEnter()
{
    RefreshList();
}

void DocumentSelector::enterEvent(QEnterEvent *event)
{
    PopUpMenu2::enterEvent(event);
    if (isEnabled())
        Event_MouseEnter();
}

QList<Main *> DocumentSelector::documentWindows()
{
    QList<Main *> windows;
    for (QWidget *window : WindowOrder::instance().windows()) {
        if (auto *main = qobject_cast<Main *>(window); usable(main))
            windows.append(main);
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The first pass has already listed the ordered windows; the check keeps them from
        // appearing twice.
        if (auto *main = qobject_cast<Main *>(window); usable(main) && !windows.contains(main))
            windows.append(main);
    }
    return windows;
}

void DocumentSelector::RefreshList()
{
    const QString selected = currentIndex() >= 0 ? currentText() : QString();
    const QList<Main *> windows = documentWindows();
    QStringList titles;
    for (Main *window : windows) {
        titles.append(window->windowTitle());
        // Queued, so the refresh runs after the window's destruction is over, not in the midst of
        // it; unique, because each refresh connects the same windows again.
        connect(window, &QObject::destroyed, this, &DocumentSelector::RefreshList,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    const DocumentHost *host = DocumentHost::installed();
    const QList<FileRef> templates = includetemplates && host ? host->templatefiles : QList<FileRef>();
    QStringList templateNames;
    for (const FileRef &file : templates)
        templateNames.append(file.name());

    QStringList names;
    tags_.clear();
    for (const DocumentRowNames::Row &row : DocumentRowNames::rows(titles, templateNames)) {
        names.append(row.name);
        // row.index counts in the list the row came from, not in the sorted rows.
        tags_.push_back(row.isTemplate ? Tag{nullptr, templates[row.index]}
                                       : Tag{windows[row.index], FileRef()});
    }
    Init(names);
    if (names.isEmpty()) {
        if (!selected.isEmpty())
            emit Change();
        return;
    }
    int row = 0;
    // The match is by name, not by document: if the first of two windows titled A closes, the
    // second becomes A and takes over a selection of A. FollowTitles keeps to the document
    // instead.
    for (int i = 0; i < names.size() && !selected.isEmpty(); ++i) {
        if (names[i].compare(selected, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    }
    setListIndex(row);
}

Main *DocumentSelector::GetDocument(bool copy)
{
    const int row = currentIndex();
    if (row < 0 || row >= int(tags_.size()))
        return nullptr;
    const Tag &tag = tags_[row];
    if (!tag.templatefile.isNull())
        return loadTemplate(copy ? new Main : sharedTemplateWindow(), tag.templatefile);
    Main *window = tag.window;
    if (!usable(window))
        return nullptr;
    return copy ? window->Clone() : window;
}

Main *DocumentSelector::loadTemplate(Main *window, const FileRef &file)
{
    window->hide();
    window->document = file;
    // A template that cannot be read leaves the window as it was; the reader
    // has said why.
    window->openxmldocument();
    window->document = FileRef();
    return window;
}

void DocumentSelector::FollowTitles()
{
    const int chosen = currentIndex();
    const bool wasChosen = chosen >= 0 && chosen < int(tags_.size());
    // A copy, as RefreshList clears tags_.
    const Tag kept = wasChosen ? tags_[chosen] : Tag{};
    bool stayed = false;
    {
        // RefreshList selects by the old name, which may now belong to another document; while
        // signals are blocked, that passing choice is not announced. The block ends with these
        // braces, before Change is emitted below.
        const QSignalBlocker quiet(this);
        RefreshList();
        for (int row = 0; wasChosen && row < int(tags_.size()); ++row) {
            if (tags_[row].window == kept.window && tags_[row].templatefile == kept.templatefile) {
                setCurrentIndex(row);
                stayed = true;
                break;
            }
        }
        // With nothing chosen before, a row selected now is news to the owner; a list still empty
        // is not.
        if (!wasChosen)
            stayed = currentIndex() < 0;
    }
    if (!stayed)
        emit Change();
}

void DocumentSelector::SetDocument(Main *main)
{
    RefreshList();
    if (!main)
        return;
    for (int row = 0; row < int(tags_.size()); ++row) {
        if (tags_[row].window == main) {
            setListIndex(row);
            return;
        }
    }
}
