#pragma once

#include "document/MovieSectionDocument.h"

class Main;

// The document window as its movie section sees it: the window's style,
// title list and movie facts, and its steps after a change.
class MainMovieDocument final : public MovieSectionDocument {
public:
    explicit MainMovieDocument(Main &window) : window_(window) {}

    Subtitle &movieStyle() override;
    EditTitle &movieTitleList() override;
    FileRef documentFile() const override;
    QString moviePath() const override;
    void movieAttached(const QString &path, const QString &fileName) override;
    bool movieHasKeyboard() const override;
    void setMovieHasKeyboard(bool movie) override;
    bool titleListHasKeyboard() const override;
    void setTitleListHasKeyboard(bool titleList) override;
    void markChanged() override;
    void formatChanged() override;
    void layoutChanged() override;

private:
    Main &window_;
};
