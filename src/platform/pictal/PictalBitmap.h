#pragma once

#include <memory>
#include <string>

#include "platform/pictal/PictalTypes.h"

class TIcon;

// A bitmap handle over 32-bit ARGB pixels, not premultiplied, so pixels read back exactly as set.
// A graphics on it paints premultiplied pixels, which read back unpremultiplied (translucent
// ones within rounding). Shared by every copy, null when default-made. Main thread only.
class WPXBitmap {
public:
    WPXBitmap() = default;
    // A transparent bitmap (a size of 0 gives a null handle).
    WPXBitmap(int AWidth, int AHeight, TWPXPixelFormat AFormat = PixelFormat32bppARGB);

    // The icon's image; a null handle for an empty icon.
    static WPXBitmap FromIcon(const TIcon& AIcon);
    // The PNG image named AName among the layer's resources; Exception when there is none.
    static WPXBitmap FromPNGResource(const std::string& AName);

    explicit operator bool() const { return FImpl != nullptr; }
    friend bool operator==(const WPXBitmap& A, const WPXBitmap& B) { return A.FImpl == B.FImpl; }

    // Writes the bitmap as a PNG file; EInOutError saying why when it cannot be written (also for
    // a null handle), leaving the file as it was.
    void SaveToPNGFile(const std::string& AFileName) const;

    int GetWidth() const;
    int GetHeight() const;
    // Release every graphics on the bitmap before reading or writing its pixels.
    TAlphaColor GetPixel(int X, int Y) const;
    void SetPixel(int X, int Y, TAlphaColor AColor);

    struct TImpl;
    TImpl& Impl() const { return *FImpl; }

private:
    explicit WPXBitmap(std::shared_ptr<TImpl> AImpl) : FImpl(std::move(AImpl)) {}
    std::shared_ptr<TImpl> FImpl;
};
