// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/membitmap.h"

#include "core/memory.h"

namespace tesselo {

namespace {

// Selects `bitmap` into a new device context of the record; false when either is missing.
bool selectIntoNewDc(MemBitmap &record, gdi::Bitmap *bitmap)
{
    // Both are stored before the check, so when one is missing the releaser run on the caller's
    // handle still deletes whichever was made.
    record.bitmap = bitmap;
    record.dc = gdi::CreateCompatibleDC();
    if (!record.bitmap || !record.dc)
        return false;
    record.previousObject = record.dc->SelectBitmap(record.bitmap);
    return true;
}

} // namespace

void MemBitmapRelease::operator()(MemBitmap *record) const
{
    // The old object goes back into the device context before it is deleted, and the bitmap is
    // deleted only afterwards.
    if (record->dc) {
        record->dc->SelectBitmap(record->previousObject);
        gdi::DeleteDC(record->dc);
    }
    gdi::DeleteBitmap(record->bitmap);
    MyGFree(record);
}

MemBitmapPtr newMemBitmap(const MemBitmap *model, int width, int height, gdi::Format format, const char *name,
                          const char *routine)
{
    // Held by the releasing handle from here on, so every later failure also frees the bitmap and
    // device context.
    MemBitmapPtr record(allocateBlock<MemBitmap>(sizeof(MemBitmap), name, routine).release());
    if (!record)
        return nullptr;
    if (model)
        record->header = model->header;
    // Copying the model carries its header, then the size is set to this bitmap's own.
    record->header.biWidth = width;
    record->header.biHeight = height;
    if (!selectIntoNewDc(*record, gdi::CreateBitmap(width, height, format)))
        return nullptr;
    return record;
}

MemBitmapPtr adoptBitmap(gdi::Bitmap *bitmap, const gdi::BITMAPINFOHEADER &header, const char *name,
                         const char *routine)
{
    MemBitmapPtr record(allocateBlock<MemBitmap>(sizeof(MemBitmap), name, routine).release());
    if (!record) {
        // The bitmap was handed over, so it is deleted here when there is no record to hold it.
        gdi::DeleteBitmap(bitmap);
        return nullptr;
    }
    record->header = header;
    if (!selectIntoNewDc(*record, bitmap))
        return nullptr;
    return record;
}

} // namespace tesselo
