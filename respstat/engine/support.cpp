#include "respstat/engine/support.h"

#include <algorithm>

#include "base/text/text.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respstat/stats/stats.h"
#include "tabledb/settings/settings.h"

namespace respstat::engine {

namespace {

bool none(std::string_view s) {
  const std::string_view t = s.substr(0, static_cast<std::size_t>(base::TXLEN(s)));
  return t.empty() || t == "NONE";
}

bool weights(const Response& r, const EnvDirection& d, const EnvCell& cell, Spreading& s) {
  if (none(cell.spreading)) return true;
  if (s.main == d.angle && s.name == cell.spreading) return true;
  const std::size_t n = r.dirs.size();
  s.w.assign(2 * n + 2, 0.0f);
  s.pos.assign(2 * n + 2, 0);
  s.opp.assign(n + 1, 0);
  int32_t st = 0;
  RSSPRW(d.angle, static_cast<int32_t>(n), r.dirs, cell.spreading, s.type, s.pos, s.opp, s.w, st);
  if (st != 0) return false;
  s.main = d.angle;
  s.name = cell.spreading;
  return true;
}

const std::string& spectrumOf(const EnvPair& pair, const EnvCell& cell) {
  return pair.spectrum.substr(0, 4) == "HSDP" ? cell.own : pair.spectrum;
}

}  // namespace

bool transferGrid(std::string_view name, std::vector<float>& dirs, std::vector<float>& froudes) {
  dirs.assign(respdata::kMaxDirections, 0.0f);
  froudes.assign(respdata::kMaxEntries, 0.0f);
  int32_t nd = 0, nf = 0, st = 0;
  respdata::RSTFDF(name, nd, dirs, nf, froudes, st);
  dirs.resize(static_cast<std::size_t>(st == 0 ? std::clamp<int32_t>(nd, 0, respdata::kMaxDirections) : 0));
  froudes.resize(static_cast<std::size_t>(st == 0 ? std::clamp<int32_t>(nf, 0, respdata::kMaxEntries) : 0));
  return st == 0;
}

bool response(std::string_view name, float rho, float g, float l, Response& r, int32_t& istat) {
  r.name = envfat::padded(name, 8);
  int32_t st = 0;
  if (!transferGrid(r.name, r.dirs, r.froudes)) {
    istat = -1;
    return false;
  }
  std::sort(r.froudes.begin(), r.froudes.end());
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0;
  float depth = 0;
  respdata::RSGTRC(respdata::Access::kGet, r.name, type, text, cpx, depth, st);
  if (st != 0) {
    istat = -1;
    return false;
  }
  r.type = type;
  const std::string t = type.substr(0, static_cast<std::size_t>(base::TXLEN(type)));
  r.drift = t == "DRIFT-FORCE" || t == "MEAN-DRIFT-FORCE";
  RSKIND(r.name, type, rho, g, l, r.code, r.f1);
  return true;
}

bool cellStatistics(const Response& r, const EnvDirection& d, const EnvPair& pair, const EnvCell& cell, float froude,
                    Spreading& spread, float& sig, float& tz) {
  if (!weights(r, d, cell, spread)) return false;
  float specpar = 0;
  int32_t st = 0;
  const int32_t n = static_cast<int32_t>(r.dirs.size());
  RSSTAT(r.name, d.angle, froude, n, r.dirs, spectrumOf(pair, cell), cell.spreading, spread.type, spread.w, spread.pos,
         spread.opp, 0, specpar, tz, sig, st);
  if (st != 0) return false;
  if (pair.spectrum.substr(0, 4) == "HSDP" && cell.hs > 0.0f) sig /= cell.hs;
  return true;
}

bool reducedStatistics(const Response& r, const EnvDirection& d, const EnvPair& pair, const EnvCell& cell,
                       Spreading& spread, float& sig, float& tz) {
  if (!weights(r, d, cell, spread)) return false;
  int32_t st = 0;
  const int32_t n = static_cast<int32_t>(r.dirs.size());
  SPDINT(d.angle, cell.hs, r.froudes, static_cast<int32_t>(r.froudes.size()), r.name, n, r.dirs,
         spectrumOf(pair, cell), cell.spreading, spread.type, spread.w, spread.pos, spread.opp, 0, tz, sig, st);
  if (st != 0) return false;
  if (pair.spectrum.substr(0, 4) == "HSDP" && cell.hs > 0.0f) sig /= cell.hs;
  return true;
}

}  // namespace respstat::engine
