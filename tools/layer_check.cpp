// layer_check [ROOT]: checks that every include of the code goes down the
// layers of the README's map of the code.
//
// The map is the list that follows the line "<!-- layer map -->" in
// ROOT/README.md, bottom-up, one item per folder:
//     - `name/` (`name/central/header.h`): what it is. Uses: `a/`, `b/`.
// (the header is optional; "Uses: nothing." for the bottom). Every source
// and header under ROOT that is not a test or test support is read, and
// each quoted include is reported, with its file and line, when its folder
// is not in the map, stands above the including file's folder, or is below
// it but not among what that folder may use. A source in a folder that is
// not in the map is reported too. Inside one folder of the map, subfolders
// of a common folder that use each other (a cycle of includes) are
// reported unless the map folder's header names them, and why, under a
// line "Subfolders that use each other", one group per line:
//     // - run/records/, run/vtf/: the reason, on as many lines as it needs
// A group that no longer uses each other is reported as well.
//
// Tests and test support, which are not read: the folders tests/, fuzz/ and
// bench/ at the top, every folder named testing/, and the files named
// *_test.cpp, *_test_support.h and *_test_support.cpp. Build trees (a
// folder holding CMakeCache.txt) and folders whose names begin with a dot
// are skipped.
//
// Exit code 0 when nothing is reported, 1 when something is, 2 when the
// README or its map cannot be read.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string name;    // without its final '/'
  std::string header;  // relative to the root; empty when the map names none
  std::vector<std::string> uses;
  int line = 0;  // of the README
};

struct Group {  // subfolders that a header says use each other
  std::set<std::string> members;  // relative to the map folder, with a final '/'
  int line = 0;
  bool seen = false;
};

struct Site {
  std::string file;
  int line = 0;
  std::string target;
};

std::vector<std::string> problems;

void report(std::string text) { problems.push_back(std::move(text)); }

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The first position at or after P that is not a blank.
std::size_t skip_blanks(const std::string& s, std::size_t p) {
  while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
  return p;
}

// The file a line includes with #include "file"; empty for any other line.
std::string quoted_include(const std::string& l) {
  std::size_t p = skip_blanks(l, 0);
  if (p == l.size() || l[p] != '#') return {};
  p = skip_blanks(l, p + 1);
  if (l.compare(p, 7, "include") != 0) return {};
  p = skip_blanks(l, p + 7);
  if (p == l.size() || l[p] != '"') return {};
  const auto e = l.find('"', p + 1);
  if (e == std::string::npos || e == p + 1) return {};
  return l.substr(p + 1, e - p - 1);
}

// A comment line "// - text" begins a group: TEXT is what follows the dash.
bool group_item(const std::string& l, std::string& text) {
  if (l.rfind("//", 0) != 0) return false;
  const std::size_t p = skip_blanks(l, 2);
  if (p == l.size() || l[p] != '-' || p + 1 == l.size() || (l[p + 1] != ' ' && l[p + 1] != '\t')) return false;
  text = trim(l.substr(p + 1));
  return true;
}

// A comment line indented by two blanks or more continues a group.
bool group_continued(const std::string& l) {
  if (l.rfind("//", 0) != 0) return false;
  const std::size_t p = skip_blanks(l, 2);
  return p >= 4 && p < l.size();
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> read_lines(const fs::path& p, bool& ok) {
  std::ifstream in(p);
  ok = static_cast<bool>(in);
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

// The backticked words of a text, in order.
std::vector<std::string> quoted(const std::string& text) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while ((p = text.find('`', p)) != std::string::npos) {
    const auto e = text.find('`', p + 1);
    if (e == std::string::npos) break;
    out.push_back(text.substr(p + 1, e - p - 1));
    p = e + 1;
  }
  return out;
}

// Reads the map; returns nothing when there is none to read.
std::optional<std::vector<Layer>> read_map(const fs::path& root) {
  bool ok = false;
  const auto lines = read_lines(root / "README.md", ok);
  if (!ok) {
    std::printf("layer_check: cannot read %s\n", (root / "README.md").c_str());
    return std::nullopt;
  }
  std::size_t i = 0;
  while (i < lines.size() && trim(lines[i]) != "<!-- layer map -->") ++i;
  if (i == lines.size()) {
    std::printf("layer_check: README.md has no line \"<!-- layer map -->\" before its map of the code\n");
    return std::nullopt;
  }
  // The items: "- " begins one, an indented line continues it, anything
  // else ends the list.
  std::vector<std::pair<int, std::string>> items;
  for (++i; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("- ", 0) == 0) {
      items.emplace_back(static_cast<int>(i + 1), l.substr(2));
    } else if (!items.empty() && !l.empty() && (l[0] == ' ' || l[0] == '\t')) {
      items.back().second += " " + trim(l);
    } else if (items.empty() && trim(l).empty()) {
      continue;
    } else {
      break;
    }
  }
  if (items.empty()) {
    std::printf("layer_check: README.md: the map of the code after \"<!-- layer map -->\" has no items\n");
    return std::nullopt;
  }
  std::vector<Layer> map;
  for (const auto& [line, text] : items) {
    const auto where = "README.md:" + std::to_string(line) + ": ";
    const auto words = quoted(text);
    if (words.empty() || !ends_with(words[0], "/") || text.rfind("`", 0) != 0) {
      report(where + "a map item begins with its folder, as `name/`");
      continue;
    }
    Layer layer;
    layer.line = line;
    layer.name = words[0].substr(0, words[0].size() - 1);
    const auto after = text.substr(words[0].size() + 2);
    if (after.rfind(" (`", 0) == 0 && words.size() > 1) layer.header = words[1];
    const auto u = text.find("Uses:");
    if (u == std::string::npos) {
      report(where + "the item of " + layer.name + "/ does not say what it uses (\"Uses: `a/`, `b/`.\")");
    } else {
      for (const auto& w : quoted(text.substr(u))) {
        if (!ends_with(w, "/")) {
          report(where + layer.name + "/ uses `" + w + "`, which is not a folder (`name/`)");
          continue;
        }
        layer.uses.push_back(w.substr(0, w.size() - 1));
      }
    }
    map.push_back(layer);
  }
  // Each folder once, each use a folder named before it, each header there.
  std::map<std::string, std::size_t> position;
  for (std::size_t k = 0; k < map.size(); ++k) {
    const Layer& layer = map[k];
    const auto where = "README.md:" + std::to_string(layer.line) + ": ";
    if (position.count(layer.name) != 0) {
      report(where + layer.name + "/ is in the map twice");
      continue;
    }
    for (const auto& used : layer.uses) {
      if (used == layer.name) {
        report(where + layer.name + "/ names itself among what it uses");
      } else if (position.count(used) == 0) {
        const bool later = std::any_of(map.begin() + k, map.end(), [&](const Layer& l) { return l.name == used; });
        report(where + layer.name + "/ uses " + used + "/, which " +
               (later ? "stands above it in the map" : "is not in the map"));
      }
    }
    if (!layer.header.empty() && !fs::is_regular_file(root / layer.header)) {
      report(where + "the header of " + layer.name + "/, " + layer.header + ", does not exist");
    }
    position[layer.name] = k;
  }
  return map;
}

// The groups that a map folder's header declares: after a comment line
// holding "Subfolders that use each other", each "// - " line begins one
// ("a/, b/ and c/: why"), and lines indented further continue it.
std::vector<Group> read_groups(const fs::path& root, const Layer& layer) {
  std::vector<Group> groups;
  if (layer.header.empty()) return groups;
  bool ok = false;
  const auto lines = read_lines(root / layer.header, ok);
  if (!ok) return groups;
  std::vector<std::pair<int, std::string>> texts;
  bool in_block = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    std::string text;
    if (l.rfind("//", 0) == 0 && l.find("Subfolders that use each other") != std::string::npos) {
      in_block = true;
    } else if (in_block && group_item(l, text)) {
      texts.emplace_back(static_cast<int>(i + 1), text);
    } else if (in_block && !texts.empty() && group_continued(l)) {
      texts.back().second += " " + trim(l.substr(2));
    } else {
      in_block = false;
    }
  }
  for (const auto& [line, text] : texts) {
    const auto where = layer.header + ":" + std::to_string(line) + ": ";
    const auto colon = text.find(':');
    Group g;
    g.line = line;
    std::string list = colon == std::string::npos ? text : text.substr(0, colon);
    for (std::size_t p; (p = list.find(" and ")) != std::string::npos;) list.replace(p, 5, ",");
    std::size_t start = 0;
    while (true) {
      const auto comma = list.find(',', start);
      std::string name = trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      name.erase(std::remove(name.begin(), name.end(), '`'), name.end());
      if (!name.empty()) {
        if (!ends_with(name, "/") || name[0] == '/') {
          report(where + "\"" + name + "\" is not a subfolder of " + layer.name + "/ (written as `sub/`)");
        } else {
          g.members.insert(name);
        }
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (g.members.size() < 2) report(where + "a group of subfolders that use each other names at least two");
    if (colon == std::string::npos || trim(text.substr(colon + 1)).empty()) {
      report(where + "the subfolders that use each other are named without why (\"- a/, b/: why\")");
    }
    groups.push_back(g);
  }
  return groups;
}

bool is_source(const fs::path& p) {
  const auto e = p.extension().string();
  return e == ".cpp" || e == ".cc" || e == ".c" || e == ".h" || e == ".hpp" || e == ".inc";
}

bool is_test_file(const std::string& name) {
  return ends_with(name, "_test.cpp") || ends_with(name, "_test_support.h") || ends_with(name, "_test_support.cpp");
}

// Every source under ROOT that is not a test or test support, relative.
std::vector<std::string> sources(const fs::path& root) {
  std::vector<std::string> out;
  const std::set<std::string> test_tops = {"tests", "fuzz", "bench"};
  std::function<void(const fs::path&, const std::string&)> walk = [&](const fs::path& dir, const std::string& rel) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) entries.push_back(e);
    std::sort(entries.begin(), entries.end());
    for (const auto& e : entries) {
      const std::string name = e.path().filename().string();
      const std::string path = rel.empty() ? name : rel + "/" + name;
      if (e.is_directory() && !e.is_symlink()) {
        if (name[0] == '.' || name == "testing") continue;
        if (rel.empty() && test_tops.count(name) != 0) continue;
        if (fs::exists(e.path() / "CMakeCache.txt")) continue;
        walk(e.path(), path);
      } else if (e.is_regular_file() && is_source(e.path()) && !is_test_file(name)) {
        out.push_back(path);
      }
    }
  };
  walk(root, "");
  return out;
}

std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t p; (p = path.find('/', start)) != std::string::npos; start = p + 1) {
    parts.push_back(path.substr(start, p - start));
  }
  parts.push_back(path.substr(start));
  return parts;
}

std::string join(const std::vector<std::string>& parts, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += parts[i] + "/";
  return s;
}

// Tarjan's strongly connected components of a small graph.
std::vector<std::vector<std::string>> cycles(const std::map<std::string, std::set<std::string>>& edges) {
  std::set<std::string> nodes;
  for (const auto& [a, bs] : edges) {
    nodes.insert(a);
    nodes.insert(bs.begin(), bs.end());
  }
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> on;
  std::vector<std::vector<std::string>> out;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    on.insert(v);
    const auto it = edges.find(v);
    if (it != edges.end()) {
      for (const auto& w : it->second) {
        if (index.count(w) == 0) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (on.count(w) != 0) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    if (low[v] == index[v]) {
      std::vector<std::string> comp;
      std::string w;
      do {
        w = stack.back();
        stack.pop_back();
        on.erase(w);
        comp.push_back(w);
      } while (w != v);
      if (comp.size() > 1) {
        std::sort(comp.begin(), comp.end());
        out.push_back(comp);
      }
    }
  };
  for (const auto& v : nodes) {
    if (index.count(v) == 0) visit(v);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::printf("usage: layer_check [ROOT]\n");
    return 2;
  }
  const fs::path root = argc == 2 ? fs::path(argv[1]) : fs::current_path();
  const auto map = read_map(root);
  if (!map) return 2;
  std::map<std::string, std::size_t> position;
  for (std::size_t k = 0; k < map->size(); ++k) position.emplace((*map)[k].name, k);

  std::set<std::string> unmapped;
  // Per map folder: per common parent folder (relative to the root), the
  // includes from one subfolder into another.
  std::map<std::string, std::map<std::string, std::map<std::pair<std::string, std::string>, Site>>> inner;
  std::size_t files = 0, includes = 0;
  for (const auto& file : sources(root)) {
    ++files;
    const auto parts = split(file);
    if (parts.size() < 2 || position.count(parts[0]) == 0) {
      const std::string folder = parts.size() < 2 ? std::string(".") : parts[0];
      if (unmapped.insert(folder).second) {
        report(file + ": a source in " + (parts.size() < 2 ? std::string("the top folder") : folder + "/") +
               ", which is not in the map of the code (README.md)");
      }
      continue;
    }
    const Layer& own = (*map)[position.at(parts[0])];
    bool ok = false;
    const auto lines = read_lines(root / file, ok);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string target = quoted_include(lines[i]);
      if (target.empty()) continue;
      ++includes;
      const auto where = file + ":" + std::to_string(i + 1) + ": includes " + target + ": ";
      const auto tparts = split(target);
      if (tparts.size() < 2) continue;  // beside the including file
      const std::string& top = tparts[0];
      if (top != own.name) {
        const auto it = position.find(top);
        if (it == position.end()) {
          report(where + top + "/ is not in the map of the code (README.md)");
        } else if (it->second > position.at(own.name)) {
          report(where + top + "/ stands above " + own.name + "/");
        } else if (std::find(own.uses.begin(), own.uses.end(), top) == own.uses.end()) {
          report(where + "the map does not let " + own.name + "/ use " + top + "/");
        }
        continue;
      }
      // Within the folder: the first folders where the two paths part.
      std::size_t k = 0;
      while (k + 1 < parts.size() && k + 1 < tparts.size() && parts[k] == tparts[k]) ++k;
      if (k + 1 >= parts.size() || k + 1 >= tparts.size()) continue;  // one of them is a file of the common folder
      auto& sites = inner[own.name][join(parts, k)];
      sites.emplace(std::make_pair(parts[k], tparts[k]), Site{file, static_cast<int>(i + 1), target});
    }
  }

  for (const Layer& layer : *map) {
    auto groups = read_groups(root, layer);
    const auto found = inner.find(layer.name);
    if (found != inner.end()) {
      for (const auto& [parent, sites] : found->second) {
        std::map<std::string, std::set<std::string>> edges;
        for (const auto& [edge, site] : sites) edges[edge.first].insert(edge.second);
        const std::string rel = parent.substr(layer.name.size() + 1);  // the parent below the map folder
        for (const auto& comp : cycles(edges)) {
          std::set<std::string> names;
          for (const auto& c : comp) names.insert(rel + c + "/");
          bool declared = false;
          for (auto& g : groups) {
            if (std::includes(g.members.begin(), g.members.end(), names.begin(), names.end())) {
              g.seen = declared = true;
            }
          }
          if (declared) continue;
          std::string text = parent + ": the subfolders";
          for (const auto& n : names) text += " " + n;
          text += " use each other, and " +
                  (layer.header.empty() ? layer.name + "/ names no header in the map to say why"
                                        : layer.header + " does not say why") +
                  ":";
          for (const auto& [edge, site] : sites) {
            if (std::binary_search(comp.begin(), comp.end(), edge.first) &&
                std::binary_search(comp.begin(), comp.end(), edge.second)) {
              text += "\n  " + site.file + ":" + std::to_string(site.line) + ": includes " + site.target;
            }
          }
          report(text);
        }
      }
    }
    for (const auto& g : groups) {
      if (g.seen || g.members.size() < 2) continue;
      std::string names;
      for (const auto& n : g.members) names += (names.empty() ? "" : ", ") + n;
      report(layer.header + ":" + std::to_string(g.line) + ": says that " + names +
             " use each other, but they do not (no cycle of includes among them)");
    }
  }

  for (const auto& p : problems) std::printf("%s\n", p.c_str());
  if (!problems.empty()) {
    std::printf("layer_check: %zu problem%s in %zu files\n", problems.size(), problems.size() == 1 ? "" : "s",
                files);
    return 1;
  }
  std::printf("layer_check: %zu files, %zu includes, every one going down the map of %zu folders\n", files,
              includes, map->size());
  return 0;
}
