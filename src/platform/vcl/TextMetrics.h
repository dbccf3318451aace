#pragma once

#include <memory>
#include <string>

// Text measurement shared by the canvas and the drawing layer. Process-wide and injectable, so that
// layout tests measure with fixed numbers. Main thread only.

// The font as measured: family as the caller names it (Windows names are substituted), size in
// points at 96 DPI.
struct TTextFont {
    std::string Name;
    float SizePoints = 8.0f;
    bool Bold = false;
    bool Italic = false;
};

struct TTextExtent {
    float Width = 0.0f;
    float Height = 0.0f;
};

class TTextMetrics {
public:
    virtual ~TTextMetrics() = default;
    // Advance width and line height of AText (UTF-8), without padding.
    virtual TTextExtent Measure(const TTextFont& AFont, const std::string& AText) const = 0;
};

// Every code point advances 6.0 (7.0 bold) and a line is 13.0 high, both times SizePoints / 8.
class TFixedTextMetrics : public TTextMetrics {
public:
    TTextExtent Measure(const TTextFont& AFont, const std::string& AText) const override;
};

// The installed metrics; the platform's font metrics unless SetTextMetrics replaced them.
const TTextMetrics& GetTextMetrics();

// Installs AMetrics (nullptr restores the platform's) and returns the previous one.
std::shared_ptr<const TTextMetrics> SetTextMetrics(std::shared_ptr<const TTextMetrics> AMetrics);

// Installs metrics for the lifetime of the scope.
class TTextMetricsScope {
public:
    explicit TTextMetricsScope(std::shared_ptr<const TTextMetrics> AMetrics)
        : FPrevious(SetTextMetrics(std::move(AMetrics))) {}
    ~TTextMetricsScope() { SetTextMetrics(std::move(FPrevious)); }
    TTextMetricsScope(const TTextMetricsScope&) = delete;
    TTextMetricsScope& operator=(const TTextMetricsScope&) = delete;

private:
    std::shared_ptr<const TTextMetrics> FPrevious;
};
