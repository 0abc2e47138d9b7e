#include "tools/StyleWindow.h"

#include "controls/Canvas3.h"
#include "document/Main.h"
#include "export/DocumentSelector.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"
#include "tools/StyleWraps.h"
#include "tools/ToolTarget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void StyleWindow::bindMenuItems(MenuTarget &app)
{
    bindShowing(app, {QStringLiteral("ToolsStyle")});
}

StyleWindow::StyleWindow()
    : ToolWindow(&ToolSettings::styledict, QSize(458, 229))
{
    setWindowTitle(QStringLiteral("Style"));
    CreateControls();
    documentSelector1_->Event_Open();
    referenceSelector_->Event_Open();
    Event_Open();
}

void StyleWindow::CreateControls()
{
    QWidget *w = centralWidget();
    documentSelector1_ = new DocumentSelector(w);
    createNewFileOption_ = new QCheckBox(QStringLiteral("Create new file"), w);
    createNewFileOption_->setChecked(true);

    copygroup_ = new QGroupBox(QStringLiteral("Copy style"), w);
    referencefilelabel_ = new QLabel(QStringLiteral("Reference File"), copygroup_);
    referenceSelector_ = new DocumentSelector(copygroup_);
    copyStyleButton_ = new QPushButton(QStringLiteral("Run"), copygroup_);
    auto *copy = new QHBoxLayout(copygroup_);
    copy->addWidget(referencefilelabel_);
    copy->addWidget(referenceSelector_, 1);
    copy->addWidget(copyStyleButton_);

    wrapgroup_ = new QGroupBox(QStringLiteral("Wrap"), w);
    wrapcommithelp_ = new QLabel(QStringLiteral("Create two-line titles"), wrapgroup_);
    wrapCommitButton_ = new QPushButton(QStringLiteral("Commit"), wrapgroup_);
    wrapremovehelp_ = new QLabel(QStringLiteral("Convert all titles to one-line titles"), wrapgroup_);
    wrapRemoveButton_ = new QPushButton(QStringLiteral("Remove"), wrapgroup_);
    auto *wrap = new QGridLayout(wrapgroup_);
    wrap->addWidget(wrapcommithelp_, 0, 0);
    wrap->addWidget(wrapCommitButton_, 0, 1);
    wrap->addWidget(wrapremovehelp_, 1, 0);
    wrap->addWidget(wrapRemoveButton_, 1, 1);
    wrap->setColumnStretch(0, 1);

    auto *document = new QHBoxLayout;
    document->addWidget(documentSelector1_, 1);
    document->addWidget(createNewFileOption_);
    auto *layout = new QVBoxLayout(w);
    layout->addLayout(document);
    layout->addWidget(copygroup_);
    layout->addWidget(wrapgroup_);
    layout->addStretch();

    connect(copyStyleButton_, &QPushButton::clicked, this, [this] { CopyStyleButton_Action(); });
    connect(wrapCommitButton_, &QPushButton::clicked, this, [this] { WrapCommitButton_Action(); });
    connect(wrapRemoveButton_, &QPushButton::clicked, this, [this] { WrapRemoveButton_Action(); });
}

void StyleWindow::restoreSettings(const Dictionary &stored)
{
    restoreCheck(createNewFileOption_, stored, "createnewfile");
}

Dictionary StyleWindow::storedSettings() const
{
    Dictionary d;
    d.setValue(QStringLiteral("createnewfile"), createNewFileOption_->isChecked());
    return d;
}

void StyleWindow::SetLanguage()
{
    relabel({
        {"styletitle", [this](const QString &t) { setWindowTitle(t); }},
        {"stylecreatenewfile", [this](const QString &t) { createNewFileOption_->setText(t); }},
        {"stylecopy", [this](const QString &t) { copygroup_->setTitle(t); }},
        {"stylereferencefile", [this](const QString &t) { referencefilelabel_->setText(t); }},
        {"stylerun", [this](const QString &t) { copyStyleButton_->setText(t); }},
        {"stylewrap", [this](const QString &t) { wrapgroup_->setTitle(t); }},
        {"stylewrapcommithelp", [this](const QString &t) { wrapcommithelp_->setText(t); }},
        {"stylewrapcommit", [this](const QString &t) { wrapCommitButton_->setText(t); }},
        {"stylewrapremovehelp", [this](const QString &t) { wrapremovehelp_->setText(t); }},
        {"stylewrapremove", [this](const QString &t) { wrapRemoveButton_->setText(t); }},
    });
}

Main *StyleWindow::target()
{
    return ToolTarget::documentFor(documentSelector1_->GetDocument(false), createNewFileOption_->isChecked());
}

void StyleWindow::finish(Main *target)
{
    ToolTarget::finishRun(target, createNewFileOption_->isChecked());
}

void StyleWindow::CopyStyleButton_Action()
{
    Main *document = target();
    if (!document)
        return;
    const Main *reference = referenceSelector_->GetDocument(false);
    if (!reference)
        return;
    document->style->clone(*reference->style);
    finish(document);
}

void StyleWindow::WrapCommitButton_Action()
{
    rewriteTitles([](Main &document, const QList<std::shared_ptr<OneTitle>> &titles) {
        EditTitle *editor = document.Titlelist();
        Canvas3 *canvas = document.Preview();
        // Each title is shown in the preview, which breaks it in its own
        // output style; the break is taken from the whole text.
        StyleWraps::commitWraps(titles, [&](const std::shared_ptr<OneTitle> &title, const QString &text) {
            editor->preview(title, false);
            canvas->wrap(text);
            return TitleLines{canvas->firstline, canvas->secondline};
        });
    });
}

void StyleWindow::WrapRemoveButton_Action()
{
    rewriteTitles([](Main &, const QList<std::shared_ptr<OneTitle>> &titles) { StyleWraps::removeWraps(titles); });
}

void StyleWindow::rewriteTitles(const TitlesRewrite &rewrite)
{
    ToolTarget::run(documentSelector1_->GetDocument(false), createNewFileOption_->isChecked(),
                    [&rewrite](Main &document) {
                        EditTitle *editor = document.Titlelist();
                        const auto titles = editor->GetAllTitles();
                        rewrite(document, titles);
                        editor->SetTitles(titles);
                    });
}
