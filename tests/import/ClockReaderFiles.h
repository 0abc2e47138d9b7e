#pragma once

// Small files of the clock-time readers, each a first title and then one
// titled "Last" from a time to a time, for tables of what a reader makes of
// the second title's times.
#include <QByteArray>

#include <functional>

namespace ClockReaderFiles {

struct Reader {
    const char *label;
    const char *name;
    // The file: a first title, then one titled "Last" from in to out.
    std::function<QByteArray(const char *in, const char *out)> file;
};

inline const Reader subrip = {"Subrip (.srt)", "film.srt", [](const char *in, const char *out) {
                           return QByteArray("1\n00:00:00,000 --> 00:00:00,500\nFirst\n\n2\n") + in + " --> " + out
                                + "\nLast\n";
                       }};
inline const Reader substationAlpha = {
    "Substation Alpha (.ssa)", "film.ssa", [](const char *in, const char *out) {
        return QByteArray("[Script Info]\nScriptType: v4.00\n\n[V4 Styles]\nFormat: Name, Fontname, Fontsize\n"
                          "Style: Default,Arial,20\n\n[Events]\n"
                          "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                          "Dialogue: Marked=0,0:00:00.00,0:00:00.50,Default,,0,0,0,,First\n"
                          "Dialogue: Marked=0,")
             + in + "," + out + ",Default,,0,0,0,,Last\n";
    }};
// Frame counts in braces: the day's end is a count of its frames.
inline const Reader bsPlayer = {"BSPlayer", "film.sub", [](const char *in, const char *out) {
                              return QByteArray("{0}{12}First\n{") + in + "}{" + out + "}Last\n";
                          }};
// The first title's own out stamp stands alone, so that the second's in
// stamp closes nothing; the last stamp is the second title's out.
inline const Reader quickTime = {"QuickTime", "film.txt", [](const char *in, const char *out) {
                              return QByteArray("{QTtext}{font:Arial}\n[00:00:00.00]\nFirst\n[00:00:00.50]\n[") + in
                                   + "]\nLast\n[" + out + "]\n";
                          }};
inline QByteArray cinemaFile(const char *root, const char *firstIn, const char *firstOut, const char *in, const char *out)
{
    return QByteArray("<?xml version=\"1.0\"?><") + root + "><Subtitle SpotNumber=\"1\" TimeIn=\"" + firstIn
         + "\" TimeOut=\"" + firstOut + "\"><Text>First</Text></Subtitle><Subtitle SpotNumber=\"2\" TimeIn=\"" + in
         + "\" TimeOut=\"" + out + "\"><Text>Last</Text></Subtitle></" + root + ">";
}
inline const Reader dlpCinema = {"DLP Cinema", "film.xml", [](const char *in, const char *out) {
                              return cinemaFile("DCSubtitle", "00:00:00:000", "00:00:00:125", in, out);
                          }};
inline const Reader dcdm = {"Digital Cinema Distribution Master Subtitle", "film.xml", [](const char *in, const char *out) {
                         return cinemaFile("SubtitleReel", "00:00:00:00", "00:00:00:12", in, out);
                     }};
// TMPGEnc DVD Author's items: number, -, start, end, -, text.
inline const Reader tmpgEnc = {"TMPGEnc DVD Author 3", "film.txt", [](const char *in, const char *out) {
                                   return QByteArray("[ItemData]\n1,1,\"00:00:00,000\",\"00:00:00,500\",0,First\n2,1,\"")
                                        + in + "\",\"" + out + "\",0,Last\n";
                               }};

} // namespace ClockReaderFiles
