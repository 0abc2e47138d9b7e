// Printing the title list and its page setup, and the title list as a text file.
#include "document/Main.h"

#include "controls/Canvas3.h"
#include "controls/StaticText2.h"
#include "document/DocumentHost.h"
#include "pictures/PageSetupString.h"
#include "pictures/TitleListPrinter.h"
#include "platform/Files.h"
#include "platform/Interaction.h"
#include "style/Subtitle.h"
#include "support/FileTypes.h"
#include "platform/Labels.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace {

// The titles as they are printed. Each goes through the preview canvas, in
// the document style's face, so that its lines break as on screen; the
// canvas is left holding the last one, and the heading naming it.
QList<TitleListPrintLayout::Title> printedTitles(Main &window)
{
    const Subtitle &style = *window.style;
    Canvas3 &preview = *window.Preview();
    const EditTitle &editor = *window.Titlelist();
    const QString print = Labels::GetLabel(QStringLiteral("print"));
    QList<TitleListPrintLayout::Title> titles;
    for (qint32 i = 1; i <= editor.titlecount(); ++i) {
        const std::shared_ptr<OneTitle> title = editor.GetTitle(i);
        preview.bold = style.bold;
        preview.italic = style.italic;
        preview.underline = style.underline;
        preview.text(title->GetText());
        window.PreviewLabel()->settext(print + u' ' + title->GetFilename());
        titles.append({title->GetFilename(), title->comment, preview.firstline, preview.secondline,
                       title->DurationString(), title->LengthString(), title->ReadingSpeedString()});
    }
    return titles;
}

} // namespace

bool Main::_FilePageSetup_Action()
{
    QPageLayout layout = PageSetupString::layout(PageSetup);
    if (Interaction::current().choosePageLayout(layout)) {
        PageSetup = PageSetupString::text(layout);
        DocumentHost::installed()->PageSetup = PageSetup;
    }
    return true;
}

bool Main::_FilePrint_Action()
{
    DocumentHost *host = DocumentHost::installed();
    Interaction &ui = Interaction::current();
    QPageLayout layout = PageSetupString::layout(PageSetup);
    // A cancelled page setup prints with the defaults.
    if (PageSetup.isEmpty() && ui.choosePageLayout(layout)) {
        PageSetup = PageSetupString::text(layout);
        host->PageSetup = PageSetup;
    }
    const PrintTarget target = ui.choosePrinter(layout);
    if (!target.device)
        return true;
    const QString header = QStringLiteral("Quoravista Corantine ") + windowTitle() + u' '
                           + Labels::GetLabel(QStringLiteral("Page")) + u' ';
    const QList<TitleListPrintLayout::Title> titles = printedTitles(*this);
    if (target.file.isNull()) {
        TitleListPrinter::print(*target.device, style->font, header, titles, target.fromPage, target.toPage);
    } else {
        const Files::SaveResult saved = Files::save(target.file, [&](QIODevice &out) {
            QPdfWriter pdf(&out);
            pdf.setPageLayout(target.device->pageLayout());
            pdf.setResolution(target.device->logicalDpiX());
            return TitleListPrinter::print(pdf, style->font, header, titles, target.fromPage, target.toPage);
        });
        // Nothing to print writes no file (and stops the save), as on a printer.
        if (!saved && !saved.stopped)
            ui.message(Labels::text("printcouldnotwrite", "Could not write ^1: ^2", {target.file.path(), saved.error}));
    }
    // The preview broke the printed titles' lines: it shows the caret's title again.
    titlelist_->preview();
    return true;
}

void Main::ExportText()
{
    FileChoice choice;
    choice.prompt = Labels::text("exporttextprompt", "Export the Title List as Text");
    choice.filters = FileTypes::dialogFilters(QStringLiteral("TEXT"));
    choice.acceptCaption = Labels::text("exportexport", "Export");
    choice.name = windowTitle() + QStringLiteral(".text");
    const FileRef file = Interaction::current().chooseSaveFile(choice);
    if (file.isNull())
        return;
    const Files::SaveResult saved = Files::save(file, titlelist_->textControl().text().toUtf8());
    if (!saved)
        Interaction::current().message(Labels::text("printcouldnotwrite", "Could not write ^1: ^2", {file.path(), saved.error}));
}
