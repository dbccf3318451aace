#pragma once

// Qt side of the image list: its images, ARGB32 of the list's size.

#include <QImage>
#include <vector>

#include "platform/vcl/ImgList.h"

struct TImageList::TImpl {
    std::vector<QImage> Images;
};
