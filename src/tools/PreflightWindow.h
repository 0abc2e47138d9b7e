#pragma once

#include "platform/CancelToken.h"
#include "shell/SingleWindow.h"
#include "tools/PreflightChecker.h"
#include "tools/ToolWindow.h"

#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class DesignedLayout;
class DocumentSelector;
class Main;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class Subtitle;

// The preflight window: checks the titles of a chosen document and lists
// one row per problem; a double click on a row selects its title in the
// document of the run and brings that window to the front.
class PreflightWindow : public ToolWindow, public SingleWindow<PreflightWindow> {
    Q_OBJECT
    friend class SingleWindow<PreflightWindow>;

public:
    ~PreflightWindow() override;

    static void bindMenuItems(MenuTarget &app);

    void SetLanguage() override;

    void RunButton_Action();
    bool Results_CellClick(int row, int column);
    void Results_DoubleClick();
    // Checks the title-list blocks of the document of the run; the result
    // list is emptied and filled anew.
    void CheckTitles(const QStringList &blocks);

    // The document of the last run (none once it has closed) and the row
    // last clicked.
    Main *currentwindow() const { return currentwindow_; }

protected:
    void restoreSettings(const Dictionary &stored) override;
    Dictionary storedSettings() const override;
    void Event_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PreflightWindow();
    void CreateControls();
    void resizeColumns();
    PreflightOptions options() const;
    void AddError(const PreflightRow &row);

    DocumentSelector *documentSelector1_ = nullptr;
    QPushButton *runButton_ = nullptr;
    std::array<QGroupBox *, preflightGroupCount> groups_{};
    std::vector<QCheckBox *> checkBoxes_;
    std::vector<QLineEdit *> limitFields_;
    QTableWidget *results_ = nullptr;
    QProgressBar *progressBar1_ = nullptr;

    QPointer<Main> currentwindow_;
    qint32 currentrow_ = 0;
    std::shared_ptr<Subtitle> style_;
    CancelToken cancel_;
    std::unique_ptr<DesignedLayout> layout_;
};
