#pragma once

class TitleListDocument;

// A window that is a document for the windows working on one (the find
// window finds it by the window order): it hands out its TitleListDocument,
// which lives as long as the window.
class TitleListWindow {
public:
    virtual ~TitleListWindow() = default;

    virtual TitleListDocument &titleListDocument() = 0;
};
