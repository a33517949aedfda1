/*
 * Turns the status of a failed read into a heading line and a line of explanation. KDXSER picks a
 * table by the routine's name, find searches it for the status, and the entry found decides both
 * the wording and whether the report is a warning or an error.
 */
#include <array>

#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"

namespace selection {

namespace {

struct Report {
  int32_t status;
  bool warning;
  const char* text;
};
// The tables stay separate because one status can read differently by routine: 7309 is a missing
// pointer table for GRES73 but a missing record type for GNRC73.
constexpr Report kDialog[] = {
    {1, false, "The Id value is undefined"},
    {-99, false, "Out of memory"},
    {-3, false, "The string holding value of Id is too short. The value is truncated"},
    {-2, false, "Id holds a value of the wrong type"},
    {-1, false, "The Id identifier is not recognized"},
};
constexpr Report kGres[] = {
    {7304, true, "Record is too long to fit in record array, only part of record was retrieved"},
    {7305, true, "Reference outside pointer table"},
    {7306, true, "Record is empty or not established"},
    {7309, true, "Pointer table is not established"},
    {7338, true, "Wrong number of Reference  value"},
    {7351, true, "More records with same identification"},
    {7352, true, "Last record with this identification"},
    {-7356, false, "Record is empty or destroyed"},
    {-7324, false, "Error reading from pointer table"},
    {-7308, false, "Impossible file type of operation"},
};
constexpr Report kGnrc[] = {
    {7309, true, "No record of this type"},
    {7331, true, "Unknown data group type"},
    {-7308, false, "Impossible file for operation"},
    {-7324, false, "Error reaqding pointer table"},
};

template <std::size_t N>
const Report* find(const Report (&table)[N], int32_t status) {
  // The result points into a table of static lifetime, so it stays valid; null means the status
  // has no entry.
  for (const Report& r : table)
    if (r.status == status) return &r;
  return nullptr;
}

}  // namespace

void KDXSER(std::string_view routine, std::string_view caller, std::string_view identifier, int32_t status) {
  const std::string r = trim(routine);
  const Report* rep = nullptr;
  // Names are compared after trimming, so blank-padded ones match. An unlisted routine leaves rep
  // null and ends as an error with its number.
  if (r == "XSGINT" || r == "XSGREA" || r == "XSGTXT" || r == "XSGDBL") rep = find(kDialog, status);
  else if (r == "GRES73") rep = find(kGres, status);
  else if (r == "GNRC73") rep = find(kGnrc, status);
  // A status outside the tables is reported as an error with its value.
  const bool warning = rep != nullptr && rep->warning;
  base::MSGPUT(warning ? "WARNING FROM" : "ERROR MESSAGE FROM");
  base::MSGATX(1, r);
  base::MSGATX(1, "CALLED BY");
  base::MSGATX(1, trim(caller));
  base::MSGATX(0, ", Id =");
  base::MSGATX(1, trim(identifier));
  base::MSGATX(0, ":");
  if (rep != nullptr) {
    base::MSGPUT(rep->text);
  } else {
    // The number is printed only here; a status with an entry shows its text alone.
    base::MSGPUT("Unexpected status");
    base::MSGAIN(1, status);
  }
  base::MSGUSE(warning ? 0 : 2);
}

}  // namespace selection
