#pragma once

#include "app/App.h"
#include "style/Subtitle.h"

#include <memory>

// An application object with the settings its Open event gives, without the
// splash, the preferences file or the language table.
inline std::unique_ptr<App> documentTestApp()
{
    auto app = std::make_unique<App>();
    app->style = std::make_shared<Subtitle>();
    app->exportformat = QStringLiteral("TIFF-RLE");
    app->editortextsize = 12;
    app->previewtextsize = 12;
    return app;
}
