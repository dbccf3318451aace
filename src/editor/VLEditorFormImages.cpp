/*
 * Turns a named PNG from the Qt resources into a bitmap; the check for a missing image comes
 * before ABitmap is touched.
 */
#include "editor/VLEditorFormImages.h"

#include <QImage>

#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/ResourceModules.h"

void LoadFormBitmap(const std::string& AName, TBitmap& ABitmap) {
    const QImage Image(QString(":/editor/%1.png").arg(QString::fromStdString(AName)));
    if (Image.isNull()) throw EResNotFound(AName);
    ABitmap.SetPixelFormat(pf32bit);
    ABitmap.SetSize(Image.width(), Image.height());
    ABitmap.Impl().Image = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
