#pragma once

#include "shell/TitleListDocument.h"

class Main;

// The document window as the windows that work on its title list see it
// (the find window): its style, its editor, and the window's find and replace.
class MainTitleListDocument final : public TitleListDocument {
public:
    explicit MainTitleListDocument(Main &window) : window_(window) {}

    std::shared_ptr<Subtitle> documentStyle() const override;
    TitleListEditor &titleList() override;
    TitleTextControl &titleTextControl() override;
    void find(const QString &text, qint32 start, qint32 last, bool casesensitive) override;
    void Replace(const QString &find, qint32 start, qint32 last, bool casesensitive, const QString &replacement,
                 bool all) override;
    bool ReplaceLastHit(const QString &replacement) override;

private:
    Main &window_;
};
