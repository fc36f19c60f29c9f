// The perfect binding settings of one job: the binder's PPD choices, read
// from the job options and normalised into the printer's words.
#pragma once
#include "common/text/fixed_text.h"

namespace kq {

// Every text holds at most 255 bytes and is empty when its option is absent.
struct PsOptionPBind {
  FixedText<256> position;                 // "OFF", "LEFT", "RIGHT", "TOP" or the choice unchanged
  FixedText<256> rotation;                 // "ROTSEFLAND", "ROTLEFPORT" or empty
  FixedText<256> trimming;                 // "OFF", "FACE", "FULLBLEED" or the choice unchanged
  FixedText<256> cutPageSize;              // page-size choice, later the printer keyword
  FixedText<256> cutPositionTop;           // a number followed by "mm"
  FixedText<256> cutPositionFore;          // a number followed by "mm"
  FixedText<256> cutPageAdjustmentFore;    // signed decimal texts from here on
  FixedText<256> cutPageAdjustmentTB;
  FixedText<256> rotationAdjustTop;
  FixedText<256> rotationAdjustBot;
  FixedText<256> rotationAdjustFore;
  FixedText<256> coverAdjustX;
  FixedText<256> coverAdjustY;
  FixedText<256> coverPageSize;            // PPD choices, later printer keywords
  FixedText<256> coverMediaType;
  FixedText<256> coverMediaColor;
  FixedText<256> coverPaperTray;
  FixedText<256> pageSize;                 // body page size
  FixedText<256> cutPositionAdjustmentTB;  // signed decimal text
  bool minimumCut = false;                 // trimming by the minimum cut: no image shift lines
};

}  // namespace kq
