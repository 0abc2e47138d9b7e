/*
 * Checks the table of file types and the filters built from it. FileTypes::Initialize() comes
 * first in each test, so either can run alone, and the table must stand repeated calls. A filter
 * is a list of type names joined by semicolons; admits(), patterns() and dialogFilters() look the
 * names up and work from the extensions of those types.
 */
#include "support/FileTypes.h"

#include "TestText.h"

#include <gtest/gtest.h>

TEST(FileTypes, EighteenTypesInTheirOrderWithTheirCodes)
{
    FileTypes::Initialize();
    const QList<FileType> types = FileTypes::all();
    // Stops the test on a wrong count, since the loop below indexes the list up to 17.
    ASSERT_EQ(types.size(), 18);
    const char *names[] = {"TEXT", "MyPref", "TIFF", "TEMP", "Corantine", "AnyTEXT", "PICT", "any",
                           "video/quicktime", "video/x-dv", "video/mp4", "video/mpeg", "video/MMCH",
                           "video/x-msvideo", "EBU", "smil", "image/x-bmp", "image/PNG"};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(types.at(i).name, s(names[i]));
    EXPECT_EQ(FileTypes::pCorantine.extensions, s(".crn"));
    EXPECT_EQ(FileTypes::pCorantine.macType, s("CRTD"));
    EXPECT_EQ(FileTypes::pCorantine.macCreator, s("CRNQ"));
    EXPECT_EQ(FileTypes::pVideoXMsvideo.macType, s("VfW "));
    // Mac type codes are four characters long, so the trailing blank belongs to the code and must
    // not be trimmed.
    EXPECT_EQ(FileTypes::pVideoXMsvideo.macType.size(), 4);
    EXPECT_EQ(FileTypes::pAny.macType, s("????"));
    // One type can have several extensions, separated by semicolons, each with its dot.
    EXPECT_EQ(FileTypes::pImageXBmp.extensions, s(".bmp;.dib"));
}

TEST(FileTypes, FiltersOfferTheFilesOfTheirTypes)
{
    FileTypes::Initialize();
    const QString movies = s("video/quicktime;video/x-dv;video/mp4;video/mpeg;video/MMCH;video/x-msvideo;smil");
    struct Case {
        const char *filter;
        const char *file;
        bool offered;
    };
    // Extensions match in any case. The type "any" takes even a name without an extension, while
    // an unknown type name admits nothing rather than everything.
    const Case cases[] = {
        {"Corantine", "Interview.crn", true},
        {"Corantine", "Interview.CRN", true},
        {"Corantine", "notes.txt", false},
        {"any", "notes.txt", true},
        {"any", "no-extension", true},
        {"nosuchtype", "a.crn", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileTypes::admits(s(c.filter), s(c.file)), c.offered) << c.filter << " " << c.file;
    for (const char *file : {"clip.mov", "clip.dif", "clip.vfw", "show.smil", "a.mpg", "b.mp4"})
        EXPECT_TRUE(FileTypes::admits(movies, s(file))) << file;
    // A related extension is not enough: .m2v belongs to none of the listed types.
    EXPECT_FALSE(FileTypes::admits(movies, s("clip.m2v")));
    // ".mov" of two types is offered once.
    EXPECT_EQ(FileTypes::patterns(movies).count(s("*.mov")), 1);
    // The type's name serves as the label, followed by its patterns in parentheses.
    EXPECT_EQ(FileTypes::dialogFilters(s("Corantine")), QStringList{s("Corantine (*.crn)")});
    // Every file is left to the chooser's own filter, named in the user's language.
    EXPECT_EQ(FileTypes::dialogFilters(s("any")), QStringList{});
    EXPECT_EQ(FileTypes::dialogFilters(s("TEXT")), QStringList{});
}
