// The preferences window's steps: each control's opening step selects the
// row of its setting, and its change step stores the row's value in the
// preferences and passes it on to the open monitor and document windows.
#include "dialogs/SettingsWindow.h"

#include "controls/PopUpMenu2.h"
#include "dialogs/PreferenceRows.h"
#include "dialogs/SettingsHost.h"
#include "dialogs/TextSizeTarget.h"
#include "monitor/Canvas2.h"
#include "monitor/Monitor.h"
#include "platform/Interaction.h"
#include "platform/Text.h"
#include "shell/Preferences.h"
#include "shell/WindowOrder.h"
#include "support/FileTypes.h"
#include "platform/Labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Must be installed before the window is built, as the opening steps already read it through this
// reference. The reference is to the live settings, so writing a field changes the setting at
// once.
Preferences &preferences()
{
    return *Preferences::installed();
}

SettingsHost &host()
{
    return *SettingsHost::installed();
}

// Adds the rows without a change step, then selects the row of the stored
// value (or none), which runs the change step as a choice does.
template <typename Stored>
void fill(QComboBox *menu, const PreferenceRows &rows, const Stored &stored)
{
    {
        // addItems selects row 0 of an empty popup by itself. Unblocked, that would run the change
        // step and overwrite the setting, and stored refers to that same setting, so the lookup
        // below would then find the first row instead of the user's.
        const QSignalBlocker quiet(menu);
        menu->clear();
        menu->addItems(rows.rows());
        // Back to no row, because currentIndexChanged is sent only when the index differs: now
        // even a stored value at row 0 counts as a change and runs its step.
        menu->setCurrentIndex(-1);
    }
    // If rowOf gives -1, the index does not change, no step runs and the setting keeps its value.
    menu->setCurrentIndex(rows.rowOf(stored));
}

// The selected row's value into the setting; no row writes nothing.
void store(const QComboBox *menu, const PreferenceRows &rows, QString &setting)
{
    if (menu->currentIndex() >= 0)
        setting = rows.valueOf(menu->currentIndex());
}

// The number of the selected row; false when no row is selected.
bool selectedNumber(const QComboBox *menu, qint32 &number)
{
    // The number is left untouched here; some callers pass the setting itself, which then keeps
    // its value.
    if (menu->currentIndex() < 0)
        return false;
    // The number is read from the shown text and not from valueOf, so the rows of these popups
    // must keep a text that leadingInt can read.
    number = Text::leadingInt(menu->currentText());
    return true;
}

// The open windows that take text sizes, found by cast; other windows are skipped. The pointers
// are borrowed, so the list is for use at once and not for keeping.
QList<TextSizeTarget *> openDocuments()
{
    QList<TextSizeTarget *> documents;
    for (QWidget *window : WindowOrder::instance().windows()) {
        if (auto *document = dynamic_cast<TextSizeTarget *>(window))
            documents.append(document);
    }
    return documents;
}

} // namespace

void SettingsWindow::connectHandlers()
{
    // toggled, unlike clicked, is also sent for setChecked, but only on a real change: a new box
    // is unchecked, so a stored false runs no step at opening.
    connect(checkSaveTitle_, &QCheckBox::toggled, this, &SettingsWindow::CheckSaveTitle_Action);
    connect(pictureButton_, &QPushButton::clicked, this, &SettingsWindow::PictureButton_Action);
    connect(pictureBackgroundMenu_, &PopUpMenu2::Change, this, &SettingsWindow::PictureBackgroundMenu_Change);
    connect(monitorScaleMenu_, &PopUpMenu2::Change, this, &SettingsWindow::MonitorScaleMenu_Change);
    connect(pushButton1_, &QPushButton::clicked, this, &SettingsWindow::PushButton1_Action);
    const auto onChange = [this](QComboBox *menu, void (SettingsWindow::*step)()) {
        // The signal carries the new index, which Qt drops because the steps take no argument;
        // each step asks its popup instead.
        connect(menu, &QComboBox::currentIndexChanged, this, step);
    };
    onChange(tiffCreatorMenu_, &SettingsWindow::TIFFCreatorMenu_Change);
    onChange(tiffExtension_, &SettingsWindow::TIFFExtension_Change);
    onChange(pictExtensionMenu_, &SettingsWindow::PICTExtensionMenu_Change);
    onChange(pictCreatorMenu_, &SettingsWindow::PICTCreatorMenu_Change);
    onChange(editorTextSizeMenu_, &SettingsWindow::EditorTextSizeMenu_Change);
    onChange(previewTextSizeMenu_, &SettingsWindow::PreviewTextSizeMenu_Change);
    onChange(languageMenu_, &SettingsWindow::LanguageMenu_Change);
    onChange(splitDistanceMenu_, &SettingsWindow::SplitDistanceMenu_Change);
    onChange(readingSpeedMenu_, &SettingsWindow::ReadingSpeedMenu_Change);
}

// --- Monitor -----------------------------------------------------------------------

void SettingsWindow::CheckSaveTitle_Open()
{
    checkSaveTitle_->setChecked(preferences().showsavetitle);
}

void SettingsWindow::CheckSaveTitle_Action()
{
    // The setting is written before shareMonitorSettings, which passes the settings on to the
    // monitor's copy; the other way round the copy would lag one change behind.
    preferences().showsavetitle = checkSaveTitle_->isChecked();
    host().shareMonitorSettings();
    if (Monitor *monitor = Monitor::openOne()) {
        // The open monitor's canvas holds its own flag, so it is set and repainted here as well.
        // With no monitor open, the setting and the shared copy are all that change.
        monitor->test()->state.savetitle = preferences().showsavetitle;
        monitor->test()->repaint();
    }
}

QString SettingsWindow::storedPictureName()
{
    // The path is kept as UTF-8 text of the file's persistent form; PictureButton_Action writes it
    // with the matching conversion, and the two must change together.
    const FileRef file = FileRef::fromPersistentForm(preferences().picturepath.toUtf8());
    return file.isNull() ? QString() : file.name();
}

void SettingsWindow::PictureButton_Open()
{
    const QString name = storedPictureName();
    pictureButton_->setText(name.isEmpty() ? Labels::GetLabel(QStringLiteral("Select")) : name);
}

void SettingsWindow::PictureButton_Action()
{
    FileChoice choice;
    choice.prompt = Labels::text("pictureselectprompt", "Select a Background Picture");
    choice.filters = FileTypes::dialogFilters(QStringLiteral("any"));
    const FileRef file = Interaction::current().chooseOpenFile(choice);
    if (file.isNull())
        return;
    // The picture is read before anything is stored. A file that holds none therefore leaves the
    // old picture, path and button caption in place, and the user only gets the message.
    if (!host().readBackgroundPicture(file)) {
        Interaction::current().message(Labels::text("picturenotread", "Picture could not be read. Choose another one."));
        return;
    }
    preferences().picturepath = QString::fromUtf8(file.persistentForm());
    pictureButton_->setText(file.name());
    // The file name on the button may need more or less room than the caption before it, so the
    // column is fitted again.
    fitColumn();
    host().shareMonitorSettings();
    if (Monitor *monitor = Monitor::openOne())
        monitor->backgroundChanged();
}

void SettingsWindow::PictureBackgroundMenu_Open()
{
    const int row = PreferenceRows::backgrounds().rowOf(preferences().showbackgroundpicture);
    // The rows come from setlanguage. If it found no complete set of texts, the popup is empty,
    // count() is 0 and nothing is selected.
    if (row >= 0 && row < pictureBackgroundMenu_->count())
        pictureBackgroundMenu_->setCurrentIndex(row);
}

void SettingsWindow::PictureBackgroundMenu_Change()
{
    const int row = pictureBackgroundMenu_->currentIndex();
    // The picture button belongs to row 1 alone. This stands before the return below so that it is
    // also hidden when no row is selected.
    pictureButton_->setVisible(row == 1);
    if (row < 0)
        return;
    preferences().showbackgroundpicture = PreferenceRows::backgrounds().valueOf(row);
    host().shareMonitorSettings();
    if (Monitor *monitor = Monitor::openOne())
        monitor->backgroundChanged();
}

void SettingsWindow::MonitorScaleMenu_Open()
{
    fillMonitorScale(QStringLiteral("Original"));
}

void SettingsWindow::fillMonitorScale(const QString &original)
{
    // The row number itself is the stored setting: 0 for 25%, 1 for 50%, 2 for 100% and 3 for the
    // original size. A new or moved row would change what stored values mean, here and in
    // Monitor::sizeMonitor.
    monitorScaleMenu_->Init(QStringList{QStringLiteral("25%"), QStringLiteral("50%"),
                                        QStringLiteral("100%"), original});
    const qint32 row = preferences().monitorsize;
    // A stored number outside 0 to 3 selects nothing here.
    if (row >= 0 && row < monitorScaleMenu_->count())
        monitorScaleMenu_->setCurrentIndex(row);
}

void SettingsWindow::MonitorScaleMenu_Change()
{
    const int row = monitorScaleMenu_->currentIndex();
    if (row < 0)
        return;
    preferences().monitorsize = row;
    host().shareMonitorSettings();
    if (Monitor *monitor = Monitor::openOne())
        monitor->sizeMonitor(row);
}

// --- Picture export ---------------------------------------------------------------

void SettingsWindow::TIFFCreatorMenu_Open()
{
    fill(tiffCreatorMenu_, PreferenceRows::creators(), preferences().tiffcreator);
}

void SettingsWindow::TIFFCreatorMenu_Change()
{
    store(tiffCreatorMenu_, PreferenceRows::creators(), preferences().tiffcreator);
}

void SettingsWindow::TIFFExtension_Open()
{
    fill(tiffExtension_, PreferenceRows::tiffExtensions(), preferences().tiffextension);
}

void SettingsWindow::TIFFExtension_Change()
{
    store(tiffExtension_, PreferenceRows::tiffExtensions(), preferences().tiffextension);
}

void SettingsWindow::PICTExtensionMenu_Open()
{
    fill(pictExtensionMenu_, PreferenceRows::pictExtensions(), preferences().pictextension);
}

void SettingsWindow::PICTExtensionMenu_Change()
{
    store(pictExtensionMenu_, PreferenceRows::pictExtensions(), preferences().pictextension);
}

void SettingsWindow::PICTCreatorMenu_Open()
{
    fill(pictCreatorMenu_, PreferenceRows::creators(), preferences().pictcreator);
}

void SettingsWindow::PICTCreatorMenu_Change()
{
    store(pictCreatorMenu_, PreferenceRows::creators(), preferences().pictcreator);
}

// --- Text sizes -------------------------------------------------------------------

void SettingsWindow::EditorTextSizeMenu_Open()
{
    fill(editorTextSizeMenu_, PreferenceRows::textSizes(), preferences().editortextsize);
}

void SettingsWindow::EditorTextSizeMenu_Change()
{
    // The setting is passed in directly and is already written when this returns true; the loop
    // then hands the same size to the open documents.
    if (!selectedNumber(editorTextSizeMenu_, preferences().editortextsize))
        return;
    for (TextSizeTarget *document : openDocuments())
        document->setEditorTextSize(preferences().editortextsize);
}

void SettingsWindow::PreviewTextSizeMenu_Open()
{
    fill(previewTextSizeMenu_, PreferenceRows::textSizes(), preferences().previewtextsize);
}

void SettingsWindow::PreviewTextSizeMenu_Change()
{
    qint32 size = 0;
    if (!selectedNumber(previewTextSizeMenu_, size))
        return;
    preferences().previewtextsize = size;
    for (TextSizeTarget *document : openDocuments())
        document->setPreviewTextSize(size);
}

// --- Language and spotting --------------------------------------------------------

void SettingsWindow::LanguageMenu_Open()
{
    fill(languageMenu_, PreferenceRows::languages(), preferences().language);
}

void SettingsWindow::LanguageMenu_Change()
{
    const QString chosen = languageMenu_->currentText();
    // During opening the row of the stored language is selected, the names match, and no switch is
    // made. For a real choice the name goes to switchLanguage; this step does not write the
    // setting itself.
    if (languageMenu_->currentIndex() >= 0 && !Text::equalsIgnoreCase(chosen, preferences().language))
        host().switchLanguage(chosen);
    // By now the table of the new language is loaded. The relabelling leaves the rows of this
    // popup alone, so it does not start this step again; new label widths then call for a new fit.
    setlanguage();
    fitColumn();
}

void SettingsWindow::SplitDistanceMenu_Open()
{
    fill(splitDistanceMenu_, PreferenceRows::splitDistances(), preferences().splitdistance);
}

void SettingsWindow::SplitDistanceMenu_Change()
{
    // No window is told of the new distance; only the setting changes, and without a selected row
    // not even that.
    selectedNumber(splitDistanceMenu_, preferences().splitdistance);
}

void SettingsWindow::ReadingSpeedMenu_Open()
{
    fill(readingSpeedMenu_, PreferenceRows::readingSpeeds(), preferences().readingspeed);
}

void SettingsWindow::ReadingSpeedMenu_Change()
{
    selectedNumber(readingSpeedMenu_, preferences().readingspeed);
}
