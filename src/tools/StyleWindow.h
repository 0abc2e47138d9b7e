#pragma once

#include "shell/SingleWindow.h"
#include "tools/ToolWindow.h"

#include <QList>

#include <functional>
#include <memory>

class DesignedLayout;
class DocumentSelector;
class Main;
class OneTitle;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The style tool: a chosen document, or its copy, takes the whole style of
// a reference document, or has its titles' line breaks written out or
// joined into one line.
class StyleWindow : public ToolWindow, public SingleWindow<StyleWindow> {
    Q_OBJECT
    friend class SingleWindow<StyleWindow>;

public:
    ~StyleWindow() override;

    static void bindMenuItems(MenuTarget &app);

    void SetLanguage() override;

    void CopyStyleButton_Action();
    void WrapCommitButton_Action();
    void WrapRemoveButton_Action();

protected:
    void restoreSettings(const Dictionary &stored) override;
    Dictionary storedSettings() const override;

private:
    StyleWindow();
    void CreateControls();
    // The document row and the copy row at their designed bounds, the
    // selector of each narrowed by what its neighbours' texts need.
    void placeRows();
    // The document a command works on: the chosen one, or its new copy;
    // nullptr when there is none.
    Main *target();
    // The closing steps of every command that reaches its end.
    void finish(Main *target);
    // A wrap command: every title of the target rewritten, with the wait
    // cursor, and put back as the whole list.
    using TitlesRewrite = std::function<void(Main &target, const QList<std::shared_ptr<OneTitle>> &titles)>;
    void rewriteTitles(const TitlesRewrite &rewrite);

    DocumentSelector *documentSelector1_ = nullptr;
    QCheckBox *createNewFileOption_ = nullptr;
    QGroupBox *copygroup_ = nullptr;
    QLabel *referencefilelabel_ = nullptr;
    DocumentSelector *referenceSelector_ = nullptr;
    QPushButton *copyStyleButton_ = nullptr;
    QGroupBox *wrapgroup_ = nullptr;
    QLabel *wrapcommithelp_ = nullptr;
    QPushButton *wrapCommitButton_ = nullptr;
    QLabel *wrapremovehelp_ = nullptr;
    QPushButton *wrapRemoveButton_ = nullptr;
    std::unique_ptr<DesignedLayout> layout_;
};
