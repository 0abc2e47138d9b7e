#pragma once

#include "platform/FileRef.h"

#include <QString>

class EditTitle;
class Subtitle;

// What the movie section of a document window works on: the document's
// style and title list, the facts the document keeps of its movie and of
// which side has the keyboard, and the window's steps after a change. The
// document window implements it; the section never sees the window whole.
class MovieSectionDocument {
public:
    virtual ~MovieSectionDocument() = default;

    // The style: its rate, which the frame-rate menu sets, and its frame size.
    virtual Subtitle &movieStyle() = 0;
    // The title list the movie follows: its cut points, its selection and
    // the edits at timecodes that spotting makes.
    virtual EditTitle &movieTitleList() = 0;
    // The document's file; none while untitled.
    virtual FileRef documentFile() const = 0;

    // The attached movie's absolute path; empty without a movie.
    virtual QString moviePath() const = 0;
    // The movie at path, named fileName, is the document's now (both empty:
    // it has none); the movie header names it.
    virtual void movieAttached(const QString &path, const QString &fileName) = 0;

    // Which side has the keyboard: the movie, or the title list.
    virtual bool movieHasKeyboard() const = 0;
    virtual void setMovieHasKeyboard(bool movie) = 0;
    virtual bool titleListHasKeyboard() const = 0;
    virtual void setTitleListHasKeyboard(bool titleList) = 0;

    // The document changed.
    virtual void markChanged() = 0;
    // The rate changed: the preview takes the style again.
    virtual void formatChanged() = 0;
    // The player's size or movie changed: the window lays its sections out again.
    virtual void layoutChanged() = 0;
};
