// The walk over the sheet index that every run makes: the index lines whose
// sheets touch a rectangle, in the index's order, each with its extent.
#pragma once

#include <string_view>

#include "run/run_request.h"
#include "source/sheet_index.h"
#include "source/text_line_reader.h"

namespace velmora {

// Usage: for (TSheetWalk walk(index, bounds); walk.Next();) use walk.Line().
class TSheetWalk {
 public:
  // Walks `index` (open at its first line; the caller closes it) and selects
  // by the rectangle Y_min..Y_max, X_min..X_max of `bounds` (SheetTouchesBox;
  // nothing else of it is read), which may be wider than a run's own.
  TSheetWalk(TTextLineReader& index, const TRunParams& bounds) : index_(index), bounds_(bounds) {}

  // Reads on to the next line whose sheet touches the rectangle; false at
  // the index's end. The first line is always read, even from an empty
  // index (an empty line), and the end is looked for only when the next
  // line is asked for, so the reads interleave with the caller's work on
  // each line. Throws as the reader does.
  bool Next();

  // The line found, the reader's own view: valid until the next call of Next.
  std::string_view Line() const { return line_; }
  const TSheetExtent& Extent() const { return extent_; }

 private:
  TTextLineReader& index_;
  const TRunParams& bounds_;
  bool started_ = false;
  std::string_view line_;
  TSheetExtent extent_;
};

}  // namespace velmora
