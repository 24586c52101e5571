// Layer: base (velmora_base), the records and rules every layer may include.
// The inputs of one conversion run: as typed (TRunRequest) and as validated
// (TRunParams). Every text is CP932 bytes, untouched on the way in.
#pragma once

#include <optional>
#include <string>

namespace velmora {

// The three formats of the window, and the elevation raster that only
// velmora-cli writes.
enum class TOutputFormat { ofPointMif, ofRegionMif, ofXyzText, ofGeoTiff };

// The datum the outputs are on. Only velmora-cli offers a choice; the window
// keeps the disc's own, the Tokyo datum.
enum class TDatum { dTokyo, dJgd2011 };

// How a raster on JGD2011 takes its values from the disc's cells.
enum class TResampling { rsBilinear, rsNearest };

struct TDatumChoice {
  TDatum datum = TDatum::dTokyo;
  std::string gridFile;  // GSI's TKY2JGD.par, CP932 path as typed; empty: EPSG:15483 alone
  TResampling resampling = TResampling::rsBilinear;

  friend bool operator==(const TDatumChoice&, const TDatumChoice&) = default;
};

// One run's inputs exactly as typed.
struct TRunRequest {
  std::string dataRoot;                 // root of the data disc, for example "D:"
  std::string baseName;                 // output base name without extension
  std::string Y_min;                    // south bound text, degrees north
  std::string Y_max;                    // north bound text, degrees north
  std::string X_min;                    // west bound text, degrees east
  std::string X_max;                    // east bound text, degrees east
  std::optional<TOutputFormat> format;  // none while the user chose none
  TDatumChoice datum;                   // the disc's datum unless velmora-cli is told otherwise
};

// The validated inputs. Invariants:
//   0 <= Y_min <= Y_max <= 90 and 90 <= X_min <= X_max <= 180.
struct TRunParams {
  std::string dataRoot;  // copied unchanged, never tested
  std::string baseName;  // copied unchanged, never tested (may be empty)
  double Y_min = 0;      // south bound, degrees north
  double Y_max = 0;      // north bound, degrees north
  double X_min = 0;      // west bound, degrees east
  double X_max = 0;      // east bound, degrees east
  TOutputFormat format = TOutputFormat::ofXyzText;
  TDatumChoice datum;  // copied unchanged; the bounds are on this datum
};

}  // namespace velmora
