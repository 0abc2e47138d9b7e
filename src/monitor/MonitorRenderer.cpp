/*
 * Tells whether the monitor has to render again and renders a title into pictures that are kept
 * between updates. A key made from the inputs is compared with the stored one; a changed standard
 * calls for new pictures before the render. Non-DVD formats drop the key-colour picture, and the
 * next DVD render then remakes the whole set.
 */
#include "monitor/MonitorRenderer.h"

#include "platform/Text.h"
#include "platform/Value.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"

namespace {

// One setting as text, exactly (doubles to their last digit).
QString settingText(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Int32:
        return QString::number(value.toInt32());
    case Value::Kind::Double:
        // 17 significant digits tell any two different doubles apart, so even the smallest change
        // gives a new key.
        return QString::number(value.toDouble(), 'g', 17);
    case Value::Kind::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Color:
        return QString::number(value.toColor().value);
    default:
        return value.toString();
    }
}

} // namespace

QByteArray MonitorRenderer::changeKey(const Subtitle &style, const QString &text,
                                      const QString &exportformat, const QString &backgroundMode)
{
    // The style block leaves out the box form and the frame rate and keeps
    // opacities in hundredths, so every setting follows it in full. Zero
    // bytes keep the parts apart: no text can run into the next part.
    QByteArray key = style.backup();
    const Dictionary settings = style.BackupToDict();
    for (int i = 0; i < settings.count(); ++i) {
        key += settings.key(i).toUtf8();
        key += '=';
        key += settingText(settings.valueAt(i)).toUtf8();
        key += '\0';
    }
    key += text.toUtf8();
    key += '\0';
    // Lower case here and for the background mode, so a mere difference of case causes no new
    // render.
    key += exportformat.toLower().toUtf8();
    key += '\0';
    key += backgroundMode.toLower().toUtf8();
    return key;
}

bool MonitorRenderer::takeKey(const QByteArray &key)
{
    if (key == laststyle)
        return false;
    laststyle = key;
    return true;
}

bool MonitorRenderer::needsInit(const Subtitle &style) const
{
    return ststring.isEmpty() || !Text::equalsIgnoreCase(style.standard, ststring);
}

QString MonitorRenderer::init(const Subtitle &style)
{
    // The old pictures go first, so no return below leaves one of another size behind.
    frame2 = Picture();
    alpha = Picture();
    dvdframe = Picture();
    // Recorded even when the style has no area, so needsInit does not ask again for the same
    // non-empty standard.
    ststring = style.standard;
    if (style.width < 1 || style.height < 1)
        return {};
    frame2 = Picture(style.width, style.height);
    if (frame2.isNull())
        return QStringLiteral("frame2");
    alpha = Picture(style.width, style.height, Picture::Kind::Grey);
    if (alpha.isNull())
        return QStringLiteral("alpha");
    dvdframe = Picture(style.width, style.height);
    if (dvdframe.isNull())
        return QStringLiteral("dvdframe");
    return {};
}

bool MonitorRenderer::isDVDFormat(const QString &exportformat)
{
    return Text::equalsIgnoreCase(exportformat, QStringLiteral("TIFF-DVD"))
           || Text::equalsIgnoreCase(exportformat, QStringLiteral("BMP-DVD"));
}

QString MonitorRenderer::render(const Subtitle &style, const QString &text,
                                const QString &exportformat, EventReceiver *receiver)
{
    Subtitle own;
    own.clone(style);
    if (isDVDFormat(exportformat)) {
        // The picture is null after a non-DVD render; init makes all three afresh, so frame2 and
        // alpha are replaced too.
        if (dvdframe.isNull()) {
            const QString failed = init(own);
            if (!failed.isEmpty())
                return failed;
        }
        own.renderDVDpreview(text, frame2, alpha, dvdframe, receiver);
    } else {
        dvdframe = Picture();
        own.render(text, frame2, alpha, receiver);
    }
    return {};
}
