// The document window's file side: opening, filling the controls from the
// style, saving, templates and clones.
#include "document/Main.h"

#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/DocumentFile.h"
#include "document/DocumentHost.h"
#include "document/MainPopupSelection.h"
#include "document/MovieSection.h"
#include "document/StylePanel.h"
#include "document/XmlDocumentFile.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Interaction.h"
#include "platform/Screens.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "shell/Preferences.h"
#include "style/Subtitle.h"
#include "support/FileTypes.h"
#include "platform/Labels.h"
#include "titles/EditTitle.h"
#include "titles/TitleListText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QToolButton>

void Main::openSteps()
{
    DocumentHost *host = DocumentHost::installed();
    opening = true;
    styleDT_->setChecked(false);
    exportDT_->setChecked(false);
    movieDT_->setChecked(false);
    previewDT_->setChecked(true);
    if (!style) {
        Interaction::current().message(Labels::text("mainstyleerror", "Error Style creation. Application quits (Main, open)"));
        QApplication::quit();
        return;
    }
    document = host->openingfile;
    host->openingfile = FileRef();
    if (!document.isNull() && !opendocument())
        document = FileRef(); // a file that could not be read stays unbound
    if (document.isNull())
        startHistory();
    keepOnScreens();
    setlanguage();
    showStyle();
    HasChanged(false);
    opening = false;
    setformat();
    setlayout();
    setwidth();
    setlayout();
    host->actmain = this;
    FrontForMonitor();
    // A list still filling changes the document when it is whole: it stays as read.
    if (titlelist_->isFilling()) {
        titlelist_->whenFilled([this] {
            HasChanged(false);
            FrontForMonitor();
        });
    }
}

bool Main::HasChanged() const
{
    return phaschanged || !titlelist_->atSavedText();
}

void Main::HasChanged(bool changed)
{
    phaschanged = changed;
    if (!changed)
        titlelist_->markSaved();
}

void Main::keepOnScreens()
{
    const Screens &screens = Screens::current();
    int W = 0;
    for (int i = 0; i < screens.count(); ++i)
        W += screens.size(i).width();
    const int H = screens.mainSize().height();
    const QSize minimum = content()->minimumSize();
    QRect bounds = geometry();
    int left = bounds.left();
    int top = bounds.top();
    if (left < 0 || left > W - minimum.width())
        left = qMax(0, qMin(left, W - minimum.width()));
    if (top < 48 || top > H - minimum.height())
        top = qMax(48, qMin(top, H - minimum.height()));
    // The bounds are the client area's, as they are stored: move() would
    // place the window's frame there.
    setGeometry(left, top, qMax(width(), minimum.width()), qMax(height(), minimum.height()));
}

void Main::showStyle()
{
    stylePanel_->showStyle();
    const Subtitle &s = *style;
    using namespace MainPopupSelection;
    selectByText(*videoFormatMenu_, s.standard);
    selectByText(*exportFormatMenu_, exportformat);
    if (!folderpath.isEmpty())
        folderButton_->setText(folderpath);
    selectByText(*movie_->FrameRateMenu(), s.framerate);
}

void Main::styleReplaced()
{
    showStyle();
    setformat();
    setwidth();
    setlayout();
}

DocumentState Main::documentState() const
{
    DocumentState state;
    const QRect bounds = geometry();
    state.mainleft = bounds.left();
    state.maintop = bounds.top();
    state.mainwidth = bounds.width();
    state.mainheight = bounds.height();
    state.styledt = styleDT_->isChecked();
    state.exportdt = exportDT_->isChecked();
    state.previewdt = previewDT_->isChecked();
    state.moviedt = movieDT_->isChecked();
    state.exportformat = exportformat;
    state.style = style;
    state.folderpath = folderpath;
    state.prefix = Prefix();
    state.moviepath = moviepath;
    state.movieoffset = movie_->MovieOffsetField()->text();
    state.moviesyncoption = movie_->MovieSyncOption()->isChecked();
    state.pagesetup = PageSetup.toLatin1();
    state.titlelist = titlelist_->textControl().text();
    return state;
}

void Main::applyState(const DocumentState &state)
{
    setGeometry(state.mainleft, state.maintop, state.mainwidth, state.mainheight);
    styleDT_->setChecked(state.styledt);
    exportDT_->setChecked(state.exportdt);
    previewDT_->setChecked(state.previewdt);
    movieDT_->setChecked(state.moviedt);
    exportformat = state.exportformat;
    folderpath = state.folderpath;
    Prefix(state.prefix);
    moviepath = state.moviepath;
    movie_->MovieOffsetField()->setText(state.movieoffset);
    restoreMovie();
    PageSetup = QString::fromLatin1(state.pagesetup);
    // An opening window shows before a long list is whole (see EditTitle::fillText).
    if (opening)
        titlelist_->fillText(state.titlelist);
    else
        titlelist_->textControl().setText(state.titlelist);
    // Sync comes after the titles: ticked, it takes the movie to the selected one.
    titlelist_->whenFilled([this, sync = state.moviesyncoption, focus = state.titlelisthasfocus] {
        if (focus)
            titlelisthasfocus = true;
        movie_->MovieSyncOption()->setChecked(sync);
    });
    startHistory();
}

void Main::startHistory()
{
    // The history starts at the document as it opened: its first edit can be
    // undone, and nothing from before it comes back.
    titlelist_->whenFilled([this] { titlelist_->resetundo(); });
}

bool Main::opendocument()
{
    DocumentState state = documentState();
    const DocumentReadResult result =
        DocumentFile::opendocument(state, document, Screens::current().mainSize());
    if (!applyRead(result, state))
        return false;
    if (result.form == DocumentReadResult::Form::Xml)
        titlelist_->whenFilled([this] { touchhack(); });
    return true;
}

bool Main::openxmldocument()
{
    DocumentState state = documentState();
    const DocumentReadResult result =
        XmlDocumentFile::openxmldocument(state, document, Screens::current().mainSize());
    if (!applyRead(result, state))
        return false;
    touchhack();
    return true;
}

bool Main::applyRead(const DocumentReadResult &result, const DocumentState &state)
{
    // The window may never show: the message names the file it is about.
    if (!result.message.isEmpty())
        Interaction::current().message(document.isNull() ? result.message
                                                         : result.message + QLatin1Char('\r') + document.path());
    if (!result.ok)
        return false;
    if (result.applicationExportFormat)
        Preferences::installed()->exportformat = *result.applicationExportFormat;
    applyState(state);
    return true;
}

bool Main::savedocument(const QString &name, bool saveas, bool)
{
    // Every caller writes the XML form; the legacy form has its own exporter.
    return savexmldocument(name, saveas);
}

bool Main::savexmldocument(const QString &name, bool saveas)
{
    if (document.isNull() || saveas) {
        FileChoice choice;
        choice.prompt = Labels::text("filesaveprompt", "Save the Document");
        choice.folder = document.isNull() ? Files::specialFolder(Files::Folder::Documents) : document.parent();
        choice.filters = FileTypes::dialogFilters(QStringLiteral("Corantine"));
        choice.name = DocumentFile::suggestedName(name);
        // A cancelled dialog leaves the window bound to the file it had.
        const FileRef chosen = Interaction::current().chooseSaveFile(choice);
        if (chosen.isNull())
            return false;
        document = chosen;
        setWindowTitle(document.name());
    }
    // A failed write keeps the changed flag and the undo history, so the
    // work is neither lost silently nor closed away.
    if (!SaveToFile(document))
        return false;
    titlelist_->resetundo();
    HasChanged(false);
    return true;
}

bool Main::SaveToFile(const FileRef &file)
{
    DocumentHost *host = DocumentHost::installed();
    const Files::SaveResult saved = XmlDocumentFile::SaveToFile(
        documentState(), host->getdocdict(QStringLiteral("CRTD"), documentcreationdate), file);
    if (!saved) {
        if (!saved.error.isEmpty())
            Interaction::current().message(saved.error);
        return false;
    }
    host->AddRecent(file);
    return true;
}

void Main::SetTemplate()
{
    titlelist_->textControl().setText(QString());
    startHistory();
    folderpath.clear();
    HasChanged(false);
    document = FileRef();
}

void Main::import(const FileRef &file)
{
    if (file.isNull() || !file.exists()) {
        Interaction::current().message(QStringLiteral("Error File not available (Main,Import)\r") + file.path());
        return;
    }
    const WaitCursor waiting;
    const Files::ReadResult read = Files::read(file, InputLimits::maxInputBytes);
    if (!read.ok()) {
        Interaction::current().message(
            Labels::text("importreadfailed", "The file ^1 could not be read: ^2.", {file.path(), read.error}));
        return;
    }
    const QString text = QStringDecoder(QStringDecoder::Utf8).decode(read.bytes);
    titlelist_->textControl().setText(
        TitleListText::splitLongLines(TitleListText::withoutControlCharacters(TitleListText::fromPlainText(text)),
                                      InputLimits::maxLineLength));
    HasChanged(true);
}

QString Main::Prefix() const
{
    return exportPrefixField_->text();
}

void Main::Prefix(const QString &prefix)
{
    exportPrefixField_->clear();
    exportPrefixField_->insert(prefix);
}

void Main::touchhack()
{
    // The editor's text-change processing, run as a change of the text would
    // run it, without setting the text again: for a long list, each setting
    // costs the widget a new layout of every line. It is no edit: it leaves
    // nothing to undo, so one undo still takes back the change before it.
    const UndoHistory history = titlelist_->history;
    titlelist_->TextChangeMethod();
    titlelist_->history = history;
    movie_->setmovieinterestingpoints();
}

Main *Main::Clone()
{
    std::unique_ptr<QTemporaryFile> temporary = Files::temporaryFile(QStringLiteral(".crn"));
    if (!temporary)
        return nullptr;
    const FileRef file(temporary->fileName());
    temporary->close();
    // The copy's file is a temporary one: it goes into no recent list.
    DocumentHost *host = DocumentHost::installed();
    const Files::SaveResult saved = XmlDocumentFile::SaveToFile(
        documentState(), host->getdocdict(QStringLiteral("CRTD"), documentcreationdate), file);
    if (!saved) {
        if (!saved.error.isEmpty())
            Interaction::current().message(saved.error);
        return nullptr;
    }
    auto *copy = new Main;
    copy->document = file;
    copy->openxmldocument();
    copy->move(x() + 16, y() + 16);
    const QString title = windowTitle();
    if (Text::endsWithIgnoreCase(title, QStringLiteral(".crn")))
        copy->setWindowTitle(title.left(title.size() - 4) + QStringLiteral("_copy"));
    else
        copy->setWindowTitle(title + QStringLiteral(" copy"));
    copy->document = FileRef();
    // Shown as read: showing the style is no change of the copy.
    const bool changed = copy->phaschanged;
    copy->styleReplaced();
    copy->phaschanged = changed;
    QFont font = copy->titlelist_->font();
    font.setFamily(titlelist_->font().family());
    copy->titlelist_->setFont(font);
    copy->titlelist_->textControl().setSelection(titlelist_->textControl().selStart(), titlelist_->textControl().selLength());
    return copy;
}

bool Main::_FileCLose_Action()
{
    close();
    return true;
}

bool Main::_FileSave_Action()
{
    savedocument(windowTitle(), false, false);
    return true;
}

bool Main::_FileSaveAs_Action()
{
    savedocument(windowTitle(), true, false);
    return true;
}

bool Main::_FileSaveasTemplate_Action()
{
    DocumentHost *host = DocumentHost::installed();
    const FileRef folder = host->GetTemplatesFolder();
    if (folder.isNull())
        return true;
    FileChoice choice;
    choice.prompt = Labels::text("filesavetemplateprompt", "Save the Document as a Template");
    choice.folder = folder;
    choice.filters = FileTypes::dialogFilters(QStringLiteral("Corantine"));
    choice.name = windowTitle();
    const FileRef file = Interaction::current().chooseSaveFile(choice);
    if (!file.isNull())
        SaveToFile(file);
    host->ParseTemplateFolder();
    return true;
}
