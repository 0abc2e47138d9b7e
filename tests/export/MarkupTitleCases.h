#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

// The titles that the markup writers must carry whole: one, two and three
// lines; plain, italic as a whole and italic in part; in Latin, Polish,
// Cyrillic and Greek letters. Each comes with what a reader of the written
// file has to find: per line, its runs of upright and italic characters.
namespace MarkupTitleCases {

struct Run {
    QString text;
    bool italic = false;
    bool operator==(const Run &) const = default;
};

using Line = QList<Run>;

inline void PrintTo(const Run &run, std::ostream *os)
{
    *os << (run.italic ? "/" : "") << run.text.toStdString() << (run.italic ? "/" : "");
}

struct Case {
    QString name;        // for the failure messages
    QString text;        // the title's text in the title list
    QList<Line> lines;   // what the file has to hold
};

// Runs of one face joined, empty ones dropped: how two readings compare.
inline Line joined(const Line &runs)
{
    Line out;
    for (const Run &run : runs) {
        if (run.text.isEmpty())
            continue;
        if (!out.isEmpty() && out.last().italic == run.italic)
            out.last().text += run.text;
        else
            out.append(run);
    }
    return out;
}

// The line in the title list's form, each italic run between its own tags.
inline QString tagged(const Line &line)
{
    QString text;
    for (const Run &run : line)
        text += run.italic ? QStringLiteral("<i>") + run.text + QStringLiteral("</i>") : run.text;
    return text;
}

inline QList<Case> cases()
{
    // Three lines of three words in each script.
    const struct {
        const char *script;
        const char *words[3][3];
    } scripts[] = {
        {"Latin", {{"Déjà", "vu", "café"}, {"Œuvre", "très", "chère"}, {"Naïve", "façade", "here"}}},
        {"Polish", {{"Zażółć", "gęślą", "jaźń"}, {"Łódź", "nocą", "śpi"}, {"Źdźbło", "żyta", "rośnie"}}},
        {"Cyrillic", {{"Съешь", "же", "ещё"}, {"этих", "мягких", "булок"}, {"да", "выпей", "чаю"}}},
        {"Greek", {{"Ξεσκεπάζω", "την", "ψυχοφθόρα"}, {"βδελυγμία", "του", "πολέμου"}, {"Γειά", "σου", "κόσμε"}}},
    };
    enum Face { Plain, Whole, Inline };
    const char *faceNames[] = {"plain", "whole italic", "inline italic"};
    QList<Case> all;
    for (const auto &script : scripts) {
        for (int count = 1; count <= 3; ++count) {
            for (Face face : {Plain, Whole, Inline}) {
                Case c;
                c.name = QStringLiteral("%1, %2 lines, %3")
                             .arg(QString::fromUtf8(script.script))
                             .arg(count)
                             .arg(QString::fromUtf8(faceNames[face]));
                QStringList texts;
                for (int i = 0; i < count; ++i) {
                    const QString w1 = QString::fromUtf8(script.words[i][0]);
                    const QString w2 = QString::fromUtf8(script.words[i][1]);
                    const QString w3 = QString::fromUtf8(script.words[i][2]);
                    const QString words = w1 + u' ' + w2 + u' ' + w3;
                    switch (face) {
                    case Plain:
                        c.lines.append({{words, false}});
                        texts << words;
                        break;
                    case Whole:
                        c.lines.append({{words, true}});
                        texts << words;
                        break;
                    case Inline:
                        c.lines.append({{w1 + u' ', false}, {w2, true}, {u' ' + w3, false}});
                        texts << w1 + QStringLiteral(" <i>") + w2 + QStringLiteral("</i> ") + w3;
                        break;
                    }
                }
                c.text = texts.join(u'\r');
                if (face == Whole) // one run over every line
                    c.text = QStringLiteral("<i>") + c.text + QStringLiteral("</i>");
                all.append(c);
            }
        }
    }
    return all;
}

} // namespace MarkupTitleCases
