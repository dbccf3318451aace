#pragma once

#include <algorithm>
#include <cstdlib>

#include <QImage>

// Where a fresh picture differs from its reference by more than a tolerance in any channel.
struct TPictureDifference {
    qsizetype Outliers = 0;
    QImage Picture;  // the outliers in red over the reference, faded

    double Share() const {
        return static_cast<double>(Outliers) / (static_cast<double>(Picture.width()) * Picture.height());
    }
};

// Both pictures have the same size.
inline TPictureDifference ComparePictures(const QImage& AReference, const QImage& AFresh, int ATolerance) {
    TPictureDifference Result;
    Result.Picture = AReference.convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < AReference.height(); ++Y)
        for (int X = 0; X < AReference.width(); ++X) {
            const QRgb A = AReference.pixel(X, Y);
            const QRgb B = AFresh.pixel(X, Y);
            const int Worst = std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                                        std::abs(qBlue(A) - qBlue(B)), std::abs(qAlpha(A) - qAlpha(B))});
            const bool Outlier = Worst > ATolerance;
            Result.Outliers += Outlier ? 1 : 0;
            Result.Picture.setPixel(X, Y, Outlier ? 0xFFFF0000 : (A & 0x00FFFFFF) | 0x40000000);
        }
    return Result;
}
