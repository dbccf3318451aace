/*
 * Compares the pins' distance, as 16-pixel cells less one, with the stubs: a tight fit zeroes the
 * start stub but leaves the end stub one cell.
 */
#include "routing/VLERoutingJobs.h"

void PFFitIndents(TPFRoutingJob& AJob, bool AEndWithoutPin) {
    const int32_t D = PFJobDistance(AJob) / 16 - 1;
    if (D < std::abs(AJob.StartPinIndent) + std::abs(AJob.EndPinIndent)) AJob.StartPinIndent = 0;
    if (AEndWithoutPin)
        AJob.EndPinIndent = 2;
    else if (D < 2 * std::abs(AJob.EndPinIndent))
        AJob.EndPinIndent = AJob.EndPinIndent > 0 ? 1 : -1;
}
