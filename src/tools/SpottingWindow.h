#pragma once

#include "controls/PopUpMenu2.h"
#include "shell/SingleWindow.h"
#include "tools/ToolWindow.h"

#include <QList>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class DesignedLayout;
class DocumentSelector;
class EditTitle;
class Main;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The batch tools window "Spotting": offsets a document's timecodes,
// changes its frame rate, adds or removes picture file names, takes
// timecodes over from a reference document by file name and removes flash
// titles. Each tool works on the chosen document or, with "Create new
// file", on a copy in a new window; in place, each run is one undoable edit.
class SpottingWindow : public ToolWindow, public SingleWindow<SpottingWindow> {
    Q_OBJECT
    friend class SingleWindow<SpottingWindow>;

public:
    // A rate popup of the window's pair; index 0 is the source rate, 1 the target.
    class TCMenu : public PopUpMenu2 {
    public:
        TCMenu(int index, QWidget *parent) : PopUpMenu2(parent), index(index) {}
        const int index;
    };

    // Tools > Spotting shows the window in front.
    static void bindMenuItems(MenuTarget &app);
    ~SpottingWindow() override;

    // The time-mode rows by position.
    enum TimeMode { ConstantFramecount = 0, ConstantTime = 1 };

    // --- Control open steps --------------------------------------------------
    void OffsetField_Open();
    void ChangeFrameRateReferenceFied_Open();
    void TCMenu_Open(int index);
    void TimeMenu_Open();
    // The chosen document has changed: the frame-rate change starts from
    // its own rate.
    void DocumentSelector1_Change();

    // --- The tools ---------------------------------------------------------
    void OffsetTimeCodeRunButton_Action();
    void ChangeFramerateRunButton_Action();
    void FilenameAddButton_Action();
    void FilenameRemoveButton_Action();
    void UpdateTimecodeRunButton_Action();
    void OffsetTimeCodeRunButton1_Action();
    // The target's titles take the points of the reference's titles of the
    // same file name; unmatched ones go with removeunreferenced, and the
    // rest is then sorted by in point.
    void UpdateTimecode(EditTitle *target, EditTitle *reference, bool removeunreferenced);

    void SetLanguage() override;
    void Event_Activate() override;

protected:
    void restoreSettings(const Dictionary &stored) override;
    Dictionary storedSettings() const override;

private:
    SpottingWindow();
    void CreateControls();
    // Steps that begin every run: the chosen document or its copy; nullptr: stop.
    Main *runDocument() const;
    // The numbers of the titles a tool treats: all, or with selectionOnly
    // those the editor's selection touches.
    static QList<qint32> titleNumbers(const EditTitle &editor, bool selectionOnly);
    // The steps that end every run.
    void finishRun(Main *document) const;
    // A whole run of a tool that works under the wait cursor.
    void runTool(const std::function<void(Main &document, EditTitle &editor)> &tool) const;

    std::unique_ptr<DesignedLayout> layout_;
    // The document whose rate the source rate shows; a stored target rate
    // is kept, else the target starts at that rate too.
    QPointer<Main> rateDocument_;
    bool targetRestored_ = false;

    DocumentSelector *documentSelector1_ = nullptr;
    QCheckBox *createNewFileOption_ = nullptr;
    QGroupBox *offsettimecodegroup_ = nullptr;
    QLineEdit *offsetField_ = nullptr;
    QCheckBox *selectionOnlyCheckbox_ = nullptr;
    QPushButton *offsetTimeCodeRunButton_ = nullptr;
    QGroupBox *changeframerategroup_ = nullptr;
    std::array<TCMenu *, 2> tcMenu_{};
    QLabel *staticText3_ = nullptr;
    PopUpMenu2 *timeMenu_ = nullptr;
    QLabel *referencefilelabel1_ = nullptr;
    QLineEdit *changeFrameRateReferenceFied_ = nullptr;
    QPushButton *changeFramerateRunButton_ = nullptr;
    QGroupBox *filenamecommentsgroup_ = nullptr;
    QPushButton *filenameAddButton_ = nullptr;
    QPushButton *filenameRemoveButton_ = nullptr;
    QGroupBox *updatetimecodegroup_ = nullptr;
    QLabel *updatetimecodehelp_ = nullptr;
    QLabel *referencefilelabel_ = nullptr;
    DocumentSelector *referenceSelector_ = nullptr;
    QPushButton *updateTimecodeRunButton_ = nullptr;
    QCheckBox *removeUnreferencedTitlesOption_ = nullptr;
    QGroupBox *offsettimecodegroup1_ = nullptr;
    QLabel *updatetimecodehelp1_ = nullptr;
    QPushButton *offsetTimeCodeRunButton1_ = nullptr;
};
