// Object sets: one DM record per set, its members in an object tree keyed
// by record address (or, for a complement set, the records left out), an
// optional sort tree, union and difference, and the reading through three
// open-set slots.

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "base/callname/callname.h"
#include "base/msg/message.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"
#include "tabledb/sets/sets_internal.h"

namespace tabledb {

namespace {

// Keeps sets of objects of a single type, with the set's record as the lasting state and the slots
// as the state of readings in progress. DMTABD must run first, since it fills the table and field
// idents used by the record accesses. A set is made by DMCREA, given its type by DMADDT, changed
// through change_member and read by DMOPEN, DMSTRT, DMNEXT and DMCLOS, in that order. Changes are
// written to the record at once, so an open reading meets them at its next step. Operations on a
// set that is not open borrow a free slot through Use.
constexpr int32_t kSlots = 3;
// Stored in the record's DMSTYP field; 0 there means that the set has no sort tree.
constexpr int32_t kSortedAscending = 3, kSortedDescending = 5;
constexpr int32_t kNameWidth = 8;

// Idents of the table and its fields, not values of a set. DMTABD fills them.
struct DmTable {
  int32_t tab = 0, ntyp = 0, typs = 0, idir = 0, idr2 = 0, narr = 0, cmpl = 0, tyid = 0, btre = 0, sbtr = 0,
          styp = 0, nkey = 0, ubtr = 0, utyp = 0, nam = 0;
};

// The values of a set's record.
struct SetValues {
  // The defaults describe a set without a type, which matches nothing. Note that cmpl is 0 for a
  // complement set and -1 for an ordinary one, so a zeroed field would not mean "ordinary".
  int32_t ntyp = 0, type = -1, dir = -1, dir2 = -1, narr = 0, cmpl = -1, btre = JNOADR, sbtr = JNOADR, styp = 0,
          nkey = 0;
  bool complement() const { return cmpl == 0; }
  bool holds_all() const { return ntyp >= 1 && complement() && narr == 0; }
  // A directory of -1 accepts the set whatever its directory is, and d2 is then ignored as well:
  // (-1, 0) matches a set kept under (1, 0).
  bool matches(int32_t d, int32_t d2, int32_t t) const {
    return ntyp >= 1 && type == t && (d == -1 || (dir == d && dir2 == d2));
  }
};

// The reading state of a set.
struct Reading {
  // Set by start only. While it is false, next returns nothing and DMNEXT reports type 0.
  bool positioned = false;
  bool sorted = false;
  bool first = true;   // nothing read yet
  // Needed because cur is JNOADR both before the first record and after the last: without the flag
  // a further call would begin the list again. Sorted readings set it too.
  bool ended = false;  // the complement walk reached the end of the list
  std::array<int32_t, kBtreeMaxKey> lastkey{};
  int32_t lastseq = 0;
  int32_t cur = JNOADR;       // complement: the current record of the list
  // Compared with narr before each step: with three members the steps run at 1, 2 and 3, and the
  // value 4 ends the reading.
  int32_t count = 1;          // ordinary: members read + 1
  int32_t last_obj = JNOADR;  // ordinary: the last member returned
};

struct Slot {
  int32_t set = JNOADR;
  Reading rd;
};

// A slot whose set is JNOADR is free. Slots hold no record values, only the set's address and the
// reading position.
struct SetsState {
  DmTable t;
  std::array<Slot, kSlots> slots;
};

SetsState& setsState() {
  static SetsState state;
  return state;
}

void message(std::string_view text) {
  base::MSGPUT(text);
  base::MSGUSE(base::kSeverityDefault);
}

void put(int32_t set, int32_t fld, int32_t v) { DSXI(JPUT, setsState().t.tab, set, fld, v); }

SetValues values(int32_t set) {
  const DmTable& t = setsState().t;
  SetValues v;
  DSX6I(JGET, t.tab, set, GI{t.ntyp, v.ntyp}, GI{t.typs, v.type}, GI{t.idir, v.dir}, GI{t.idr2, v.dir2},
        GI{t.narr, v.narr}, GI{t.cmpl, v.cmpl});
  DSX4I(JGET, t.tab, set, GI{t.btre, v.btre}, GI{t.sbtr, v.sbtr}, GI{t.styp, v.styp}, GI{t.nkey, v.nkey});
  return v;
}

// The test against JNOADR keeps a none-set from matching a free slot, which carries the same
// value.
Slot* open_slot(int32_t set) {
  for (Slot& s : setsState().slots)
    if (s.set == set && set != JNOADR) return &s;
  return nullptr;
}

Slot* free_slot() {
  for (Slot& s : setsState().slots)
    if (s.set == JNOADR) return &s;
  return nullptr;
}

// The slot of a set for one operation: its open slot, or a free one taken
// for the call (`temp`). None, with a message, when all are taken.
class Use {
 public:
  // Writing the set into the borrowed slot lets a nested Use of the same set find it. DMUNIO
  // relies on this when it calls DMADDT: the inner Use shares the slot and, not having taken it,
  // leaves it alone on exit.
  explicit Use(int32_t set) {
    slot_ = open_slot(set);
    if (slot_ == nullptr) {
      slot_ = free_slot();
      if (slot_ == nullptr) {
        message("TOO MANY OPEN SETS");
        return;
      }
      slot_->set = set;
      slot_->rd = Reading{};
      temp_ = true;
    }
    // A snapshot of the record. The helpers below change it and the record together; a caller that
    // changes the record by another way, as DMUNIO does with DMADDT, has to read it again.
    v = values(set);
  }
  ~Use() {
    // A slot opened by DMOPEN is left as it was, with its reading position. Copying is deleted
    // because two owners would each release the borrowed slot.
    if (slot_ && temp_) release();
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  bool ok() const { return slot_ != nullptr; }
  // The number of types is already in the record (DMADDT writes it).
  void release() {
    slot_->set = JNOADR;
    slot_->rd = Reading{};
    slot_ = nullptr;
  }
  SetValues v;

 private:
  Slot* slot_ = nullptr;
  bool temp_ = false;
};

// A sort tree is valid only for the members it was built from, so changes of membership come here.
// Nothing is written when there is no sort, which spares the record three writes for each object
// added to an unsorted set.
void drop_sort(int32_t set, SetValues& v) {
  const DmTable& t = setsState().t;
  if (v.sbtr != JNOADR) D1BKIL(v.sbtr);
  if (v.sbtr != JNOADR || v.styp != 0 || v.nkey != 0) {
    v.sbtr = JNOADR;
    v.styp = 0;
    v.nkey = 0;
    put(set, t.sbtr, JNOADR);
    put(set, t.styp, 0);
    put(set, t.nkey, 0);
  }
}

// Drops the tree of members, or of left-out records for a complement set. It leaves the sort and
// the complement mark to the caller.
void drop_objects(int32_t set, SetValues& v) {
  const DmTable& t = setsState().t;
  if (v.btre != JNOADR) D1BKIL(v.btre);
  v.btre = JNOADR;
  v.narr = 0;
  put(set, t.btre, JNOADR);
  put(set, t.narr, 0);
}

// Adds (enter = true) or removes an object; complement sets keep the
// records left out, so the roles of the tree operations swap.
void change_member(int32_t set, SetValues& v, int32_t dir, int32_t dir2, int32_t type, int32_t object, bool add) {
  const DmTable& t = setsState().t;
  if (!v.matches(dir, dir2, type)) {
    if (add && v.ntyp >= 1 && v.type == type) DMADDT(set, dir, dir2, type);  // stops the program
    return;
  }
  // Adding to an ordinary set inserts (true != false), and removing from a complement set inserts
  // too (false != true). The other two pairs delete: adding to a complement set only takes the
  // object off the left-out list.
  const bool insert = add != v.complement();
  const int32_t key[1] = {object};
  int32_t change = 0;
  if (insert) {
    if (v.narr == 0) {
      // With a count of 0 the tree is built anew, so a root still held by the record is deleted
      // first rather than lost.
      if (v.btre != JNOADR) D1BKIL(v.btre);
      int32_t root = JNOADR;
      D1BMAK(0, 1, root);
      v.btre = root;
      put(set, t.btre, root);
      // No tree could be made: the count stays 0 and the object is not stored.
      if (root == JNOADR) return;
    }
    D1BPUT(v.btre, key, object, change);
  } else {
    if (v.narr == 0 || v.btre == JNOADR) return;
    D1BDEL(v.btre, key, 0, change);
  }
  // The object was already there on an insert, or absent on a delete. The count stays right and
  // the sort tree is still good, so both are kept.
  if (change == 0) return;
  v.narr += change;
  put(set, t.narr, v.narr);
  drop_sort(set, v);
}

// Whether the reading is sorted is decided here once. If the sort tree is dropped while the
// reading goes on, next finds no tree and ends it instead of changing over to address order.
void start(Reading& rd, const SetValues& v, bool sorted_if_any) {
  rd = Reading{};
  rd.positioned = true;
  rd.sorted = sorted_if_any && (v.styp == kSortedAscending || v.styp == kSortedDescending);
}

// The next object of a reading, -1 at the end.
int32_t next(const SetValues& v, Reading& rd) {
  // Three ways of reading follow: by the sort tree, along the type's record list for a complement
  // set, and by the object tree. The caller passes fresh set values, and the position is kept
  // wholly in rd.
  if (!rd.positioned) return JNOADR;
  int32_t object = JNOADR;
  if (rd.sorted) {
    if (v.sbtr == JNOADR || v.nkey < 1 || v.nkey > kBtreeMaxKey || rd.ended) return JNOADR;
    std::array<int32_t, kBtreeMaxKey> out{};
    const std::span<int32_t> keys(out.data(), static_cast<size_t>(v.nkey));
    bool found = false;
    int32_t seq = 0;
    if (rd.first) {
      found = sets_detail::btree_first(v.sbtr, keys, seq, object);
    } else {
      // Resume after the last key and sequence read, so that members with
      // equal keys are all returned.
      seq = rd.lastseq;
      D1BNXT(v.sbtr, std::span<const int32_t>(rd.lastkey.data(), keys.size()), seq, keys, object, found);
    }
    rd.first = false;
    if (!found) {
      rd.ended = true;
      return JNOADR;
    }
    rd.lastkey = out;
    rd.lastseq = seq;
    return object;
  }
  if (v.complement()) {
    if (rd.ended) return JNOADR;
    for (;;) {
      // Starting from JNOADR gives the first record of the list, and later calls continue from
      // cur. Left-out records are passed over within the loop, so a single call may advance
      // several records.
      DSADAD(v.type, JALLNX, rd.cur);
      if (rd.cur == JNOADR) {
        rd.ended = true;
        return JNOADR;
      }
      if (v.narr > 0 && v.btre != JNOADR) {
        // Membership is looked up rather than merged with the list, which
        // need not run in address order once space has been reused.
        const int32_t key[1] = {rd.cur};
        int32_t leaf = 0, pos = 0;
        bool left_out = false;
        D1BFND(v.btre, key, 0, leaf, pos, left_out);
        if (left_out) continue;
      }
      return rd.cur;
    }
  }
  if (rd.count > v.narr || v.btre == JNOADR) return JNOADR;
  bool found = false;
  if (rd.first) {
    int32_t seq = 0, k = 0;
    found = sets_detail::btree_first(v.btre, std::span<int32_t>(&k, 1), seq, object);
  } else {
    const int32_t key[1] = {rd.last_obj};
    int32_t seq = 0, k = 0;
    D1BNXT(v.btre, key, seq, std::span<int32_t>(&k, 1), object, found);
  }
  rd.first = false;
  if (!found) return JNOADR;
  rd.last_obj = object;
  ++rd.count;
  return object;
}

// A complement set with nothing left out holds all objects of its type. The old tree must go
// first, because its members would otherwise be read as the records left out.
void make_all(int32_t set, SetValues& v) {
  if (v.narr > 0) drop_objects(set, v);
  drop_sort(set, v);
  v.cmpl = 0;
  put(set, setsState().t.cmpl, 0);
}

void empty_type(int32_t set, SetValues& v, int32_t dir, int32_t dir2, int32_t type) {
  if (!v.matches(dir, dir2, type)) return;
  if (v.narr > 0) drop_objects(set, v);
  // A complement set that becomes an ordinary one changes its members too.
  if (v.narr > 0 || v.complement()) drop_sort(set, v);
  v.cmpl = -1;
  put(set, setsState().t.cmpl, -1);
}

// The negative of INT_MIN does not fit in an int32_t, so it becomes INT_MAX, the last place in a
// descending order. INT_MIN + 1 maps there too, and the two then count as equal keys.
int32_t negate(int32_t k) { return k == INT_MIN ? INT_MAX : -k; }

}  // namespace

void DMTABD(std::string_view mode) {
  DmTable& t = setsState().t;
  struct F {
    const char* key;
    const char* text;
    int32_t DmTable::*id;
  };
  // Both modes run through this one list, so the names defined by INIT are the ones that RESTART
  // looks up.
  static const F fields[] = {
      {"DMNTYP", "Number of types in the set", &DmTable::ntyp},
      {"DMTYPS", "Object type", &DmTable::typs},
      {"DMIDIR", "Object directory", &DmTable::idir},
      {"DMIDR2", "Object directory sub-identificator", &DmTable::idr2},
      {"DMNARR", "Number of objects", &DmTable::narr},
      {"DMCMPL", "Complement", &DmTable::cmpl},
      {"DMTYID", "Internal ident of typ/dir/dir2", &DmTable::tyid},
      {"DMBTRE", "B-Tree for objects", &DmTable::btre},
      {"DMSBTR", "Sort B-tree", &DmTable::sbtr},
      {"DMSTYP", "Sort type variable", &DmTable::styp},
      {"DMNKEY", "Number of values in sort key", &DmTable::nkey},
      {"DMUBTR", "Update B-tree", &DmTable::ubtr},
      {"DMUTYP", "Update type", &DmTable::utyp},
  };
  if (mode == "INIT") {
    DSTAB(t.tab, "DM", JINIT, "DS implementation of set");
    for (const F& f : fields) {
      int32_t kt = JNONE;
      DSFLD(t.*(f.id), f.key, JIVAR, kt, JNONE, JNONE, JNONE, f.text);
    }
    int32_t kt = 0;
    DSFLD(t.nam, "SET.NAM", JCKEY, kt, 100, JNONE, kNameWidth, "Name of Set.");
  } else if (mode == "RESTART") {
    int32_t fid = 0, jdyn = 0, st = 0;
    DSNMID("DM", t.tab, fid, jdyn, st);
    for (const F& f : fields) {
      int32_t tid = 0;
      DSNMID(f.key, tid, t.*(f.id), jdyn, st);
    }
    int32_t tid = 0;
    DSNMID("SET.NAM", tid, t.nam, jdyn, st);
  }
  // Done in either mode: addresses and positions held from before do not carry over to the tables
  // now in use.
  for (Slot& s : setsState().slots) s = Slot{};
}

void DMCREA(int32_t& set) {
  const DmTable& t = setsState().t;
  int32_t a = JNOADR, e = 0;
  DSRECN(t.tab, a, e);
  set = JNOADR;
  if (e != 0 || a == JNOADR) return;
  put(a, t.ntyp, 0);
  // Written explicitly because 0 would make the new set a complement.
  put(a, t.cmpl, -1);
  put(a, t.btre, JNOADR);
  put(a, t.sbtr, JNOADR);
  put(a, t.ubtr, JNOADR);
  set = a;
}

void DMADDT(int32_t set, int32_t dir, int32_t dir2, int32_t type) {
  const DmTable& t = setsState().t;
  Use use(set);
  if (!use.ok()) return;
  if (use.v.ntyp >= 1) {
    // MSGSYS stops the program, so the record keeps its first type.
    base::MSGPUT("DS SET MODULE HANDLES ONLY ONE DATATYPE IN THE SET");
    base::MSGSYS("DMADDT");
  }
  int32_t ntyp = use.v.ntyp + 1, one = 1, zero = 0, none = JNOADR, cmpl = -1;
  DSX6I(JPUT, t.tab, set, GI{t.ntyp, ntyp}, GI{t.typs, type}, GI{t.idir, dir}, GI{t.idr2, dir2},
        GI{t.narr, zero}, GI{t.cmpl, cmpl});
  DSX6I(JPUT, t.tab, set, GI{t.tyid, one}, GI{t.nkey, zero}, GI{t.btre, none}, GI{t.sbtr, none},
        GI{t.styp, zero}, GI{t.ubtr, none});
  DSXI(JPUT, t.tab, set, t.utyp, zero);
}

void DMFIND(std::string_view name, int32_t type, int32_t& set, bool& found) {
  const DmTable& t = setsState().t;
  found = false;
  int32_t nrec = 0;
  DSNREC(t.tab, nrec);
  if (nrec == 0) return;
  set = JNOADR;
  // Names are eight columns wide. "PAIR" is padded to eight, and blanks beyond column eight are
  // accepted, but "PAIR    X" cannot be a stored name and is refused rather than cut to "PAIR".
  if (name.size() > kNameWidth && name.find_first_not_of(' ', kNameWidth) != std::string_view::npos) return;
  std::string want(name.substr(0, std::min<size_t>(name.size(), kNameWidth)));
  want.resize(kNameWidth, ' ');
  int32_t pos = 0, rec = JNOADR;
  DSFNDC(t.tab, t.nam, want, pos, rec);
  // Sets of different types may share a name. The search gives the first such position in name
  // order, and the walk goes on through its neighbours until the type fits, the name changes or
  // the positions run out.
  while (rec != JNOADR) {
    int32_t ntyp = 0, typs = 0;
    DSX2I(JGET, t.tab, rec, GI{t.ntyp, ntyp}, GI{t.typs, typs});
    if (ntyp >= 1 && typs == type) {
      set = rec;
      found = true;
      return;
    }
    if (++pos > nrec) break;
    DSADIX(t.tab, t.nam, JNONE, pos, rec);
    std::string got(kNameWidth, ' ');
    int32_t nc = kNameWidth;
    DSXC(JGET, t.tab, rec, t.nam, got, nc);
    if (got != want) break;
  }
}

void DMINFO(int32_t set, int32_t dir, int32_t dir2, int32_t type, bool& complement, int32_t& count) {
  complement = false;
  count = 0;
  Use use(set);
  if (!use.ok() || !use.v.matches(dir, dir2, type)) return;
  complement = use.v.complement();
  // For a complement set this is the number of records left out, not the number of members.
  count = use.v.narr;
}

void DMADDO(int32_t set, int32_t dir, int32_t dir2, int32_t type, int32_t object) {
  Use use(set);
  if (use.ok()) change_member(set, use.v, dir, dir2, type, object, true);
}

void DMREMO(int32_t set, int32_t dir, int32_t dir2, int32_t type, int32_t object) {
  Use use(set);
  if (use.ok()) change_member(set, use.v, dir, dir2, type, object, false);
}

void DMREMT(int32_t set, int32_t dir, int32_t dir2, int32_t type) {
  Use use(set);
  if (use.ok()) empty_type(set, use.v, dir, dir2, type);
}

void DMUNIO(int32_t set, int32_t other) {
  // A union with itself changes nothing, and the early return also keeps the sort tree.
  if (set == other) return;
  Use a(set);
  if (!a.ok()) return;
  Use b(other);
  if (!b.ok()) return;
  drop_sort(set, a.v);
  const SetValues vb = b.v;
  if (vb.ntyp < 1) return;
  // Either the set has no type yet and takes the other's, or DMADDT finds one already there and
  // stops.
  if (!a.v.matches(vb.dir, vb.dir2, vb.type)) {
    DMADDT(set, vb.dir, vb.dir2, vb.type);  // stops the program when the set has another type
    a.v = values(set);
  }
  if (vb.holds_all()) {
    make_all(set, a.v);
    return;
  }
  // A reading of its own, so that if the other set is open its position there does not move.
  Reading rd;
  start(rd, vb, false);
  // The union stops at the first member that cannot be stored: the caller
  // learns of it from the store failures and drops the set.
  const int64_t failures = ds_store_failures();
  for (int32_t obj = next(vb, rd); obj != JNOADR && ds_store_failures() == failures; obj = next(vb, rd))
    change_member(set, a.v, vb.dir, vb.dir2, vb.type, obj, true);
}

void DMDIFF(int32_t set, int32_t other) {
  Use a(set);
  if (!a.ok()) return;
  if (a.v.ntyp < 1) return;
  // Handled apart because the loop below would delete from the very tree it is reading.
  if (set == other) {
    drop_sort(set, a.v);
    empty_type(set, a.v, a.v.dir, a.v.dir2, a.v.type);
    return;
  }
  Use b(other);
  if (!b.ok()) return;
  drop_sort(set, a.v);
  const SetValues vb = b.v;
  // Only the type has to agree. The removals below pass the set's own directory, so the other
  // set's directory plays no part.
  if (vb.ntyp < 1 || vb.type != a.v.type) return;
  if (vb.holds_all()) {
    empty_type(set, a.v, a.v.dir, a.v.dir2, a.v.type);
    return;
  }
  Reading rd;
  start(rd, vb, false);
  for (int32_t obj = next(vb, rd); obj != JNOADR; obj = next(vb, rd))
    change_member(set, a.v, a.v.dir, a.v.dir2, a.v.type, obj, false);
}

void DMSORT(int32_t set, int32_t dir, int32_t dir2, int32_t type, int32_t nkey, bool ascending, int32_t /*unused*/,
            const DmKeyRoutine& keyroutine, void* user) {
  const DmTable& t = setsState().t;
  if (nkey < 1 || nkey > kBtreeMaxKey) {
    message("DMSORT: THE NUMBER OF SORT KEY VALUES MUST BE 1 TO 10");
    return;
  }
  Use use(set);
  if (!use.ok() || !use.v.matches(dir, dir2, type)) return;
  SetValues& v = use.v;
  const int32_t want = ascending ? kSortedAscending : kSortedDescending;
  // The tree is kept on equal order and key count alone; the key routine is not compared.
  if (v.sbtr != JNOADR && v.styp == want && v.nkey == nkey) return;
  drop_sort(set, v);
  int32_t root = JNOADR;
  D1BMAK(1, nkey, root);
  if (root == JNOADR) return;
  // Linked before it is filled, while styp is still 0. Until the last writes below, start would
  // treat the set as unsorted, yet drop_sort could find the tree and delete it.
  put(set, t.sbtr, root);
  std::array<int32_t, kBtreeMaxKey> keys{};
  const std::span<int32_t> k(keys.data(), static_cast<size_t>(nkey));
  Reading rd;
  start(rd, v, false);
  for (int32_t obj = next(v, rd); obj != JNOADR; obj = next(v, rd)) {
    // Values that the key routine does not set count as 0 instead of keeping those of the previous
    // object.
    std::fill(k.begin(), k.end(), 0);
    keyroutine(v.dir, v.dir2, v.type, obj, user, k);
    // The tree runs upwards only, so a descending order is stored as negated keys: 5, 1, 3 become
    // -5, -1, -3 and are read as 5, 3, 1.
    if (!ascending)
      for (int32_t& x : k) x = negate(x);
    int32_t change = 0;
    D1BPUT(root, k, obj, change);
  }
  v.sbtr = root;
  v.styp = want;
  v.nkey = nkey;
  put(set, t.styp, want);
  put(set, t.nkey, nkey);
}

void DMOPEN(int32_t set) {
  if (set == JNOADR) {
    message("CANNOT OPEN NONE-SET");
    return;
  }
  if (open_slot(set) != nullptr) {
    message("SET ALREADY OPENED");
    return;
  }
  Slot* s = free_slot();
  if (s == nullptr) {
    message("TOO MANY OPENED SETS");
    return;
  }
  s->set = set;
  // Opening does not position the set; DMSTRT has to follow before DMNEXT returns anything.
  s->rd = Reading{};
}

void DMSTRT(int32_t set, int32_t type) {
  Slot* s = open_slot(set);
  if (s == nullptr) {
    message("SET NOT OPEN");
    return;
  }
  const SetValues v = values(set);
  // With another type the position is cleared, so the next DMNEXT gives no object instead of going
  // on with an earlier reading.
  if (v.ntyp >= 1 && v.type == type) start(s->rd, v, true);
  else s->rd = Reading{};
}

void DMNEXT(int32_t set, int32_t& dir, int32_t& dir2, int32_t& type, int32_t& object) {
  Slot* s = open_slot(set);
  if (s == nullptr) {
    message("SET NOT OPEN");
    dir = dir2 = type = object = JNOADR;
    return;
  }
  if (!s->rd.positioned) {
    dir = dir2 = JNOADR;
    type = 0;
    object = JNOADR;
    return;
  }
  // Read again at each step, so members added or removed since the last call count.
  const SetValues v = values(set);
  dir = v.dir;
  dir2 = v.dir2;
  type = v.type;
  object = next(v, s->rd);
}

void DMCLOS(int32_t set) {
  Slot* s = open_slot(set);
  if (s == nullptr) {
    message("SET NOT OPEN");
    return;
  }
  *s = Slot{};
}

void VERSION_15(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& spare, std::string& date) {
  base::fill_library_record("VORSK", "", "1.2-03", "May 14 2014", name, descr, version, update, spare, date);
}


int64_t member_set_space_bound(int64_t members) {
  if (members <= 0) return 0;
  // A node: the keys (one value each) and addresses of its entries, its
  // fields and the record's header.
  constexpr int64_t kNodeWords = 2 * kBtreeNodeEntries + 24;
  const int64_t half = kBtreeNodeEntries / 2;
  // Rounds up, taking leaves as at least half full: half + 1 members need (half + 1 + half - 1) /
  // half = 2 leaves.
  const int64_t leaves = (members + half - 1) / half;
  // The inner nodes are fewer than the leaves; a tree has at most
  // kBtreeMaxLevels of them on its edges.
  const int64_t nodes = 2 * leaves + kBtreeMaxLevels;
  constexpr int64_t kSetRecordWords = 64;
  return records_space_bound(nodes, kNodeWords) + record_space_bound(kSetRecordWords);
}

}  // namespace tabledb
