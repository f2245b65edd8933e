#!/usr/bin/env bash
# Reads every #include "..." of the tree against the layer table
# (scripts/layers.txt) and names each one that reaches a layer its file may not
# include, each source file no row covers, and each circle of includes among
# the files, or among the folders, the table calls acyclic. With --sources,
# also checks the build against the table (the list the build writes to
# <build>/nexil-library-sources.txt): every source CMake builds into a library
# lies on a row of that library, and every library it links is one the table
# lets that library include.
#
#   scripts/check-layers.sh [--root DIR] [--table FILE] [--sources FILE]
#
# Exit status: 0 when the tree keeps to the table, 1 when it does not, 2 when
# the table or the build's list is malformed or an argument is missing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
table=""
sources=""
while (($#)); do
  case "$1" in
    --root) root=$(cd "${2:?--root needs a folder}" && pwd); shift 2 ;;
    --table) table="${2:?--table needs a file}"; shift 2 ;;
    --sources) sources="${2:?--sources needs a file}"; shift 2 ;;
    *) echo "check-layers: unknown argument $1" >&2; exit 2 ;;
  esac
done
[[ -n "$table" ]] || table="$root/scripts/layers.txt"
# Relative paths are the caller's, not the root's.
[[ "$table" == /* ]] || table="$PWD/$table"
[[ -z "$sources" || "$sources" == /* ]] || sources="$PWD/$sources"
if [[ ! -f "$table" ]]; then
  echo "check-layers: no table at $table" >&2
  exit 2
fi
if [[ -n "$sources" && ! -f "$sources" ]]; then
  echo "check-layers: no source list at $sources" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every C and C++ file of the tree, relative to the root. Hidden folders and
# build trees (any top-level folder holding a CMakeCache.txt) are not the tree.
cd "$root"
prune=(-name '.*' -prune)
for top in */; do
  [[ -f "$top/CMakeCache.txt" ]] && prune+=(-o -path "./${top%/}" -prune)
done
find . -mindepth 1 \( "${prune[@]}" \) -o -type f \
  \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \
     -o -name '*.inl' -o -name '*.mm' \) -print | sed 's|^\./||' | LC_ALL=C sort >"$work/files"

# path:line:text of every quoted include.
: >"$work/includes"
if [[ -s "$work/files" ]]; then
  tr '\n' '\0' <"$work/files" |
    xargs -0 grep -nH -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' >"$work/includes" || true
fi
[[ -n "$sources" ]] || sources=/dev/null

cat >"$work/check.awk" <<'AWK'
function fail_table(line, text) {
    printf "%s:%d: %s\n", tableName, line, text
    tableErrors++
}

# Folds "." and ".." out of a relative path; "" when it climbs above the root.
function normalize(path,    parts, n, i, out, depth, kept) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".")
            continue
        if (parts[i] == "..") {
            if (depth == 0)
                return ""
            depth--
            continue
        }
        kept[++depth] = parts[i]
    }
    out = ""
    for (i = 1; i <= depth; i++)
        out = out (i > 1 ? "/" : "") kept[i]
    return out
}

function dirname(path,    i) {
    for (i = length(path); i > 0; i--)
        if (substr(path, i, 1) == "/")
            return substr(path, 1, i - 1)
    return ""
}

function basename(path) {
    return substr(path, length(dirname(path)) + (dirname(path) == "" ? 1 : 2))
}

function stem(path,    i) {
    for (i = length(path); i > 0 && substr(path, i, 1) != "/"; i--)
        if (substr(path, i, 1) == ".")
            return substr(path, 1, i - 1)
    return path
}

# The row of a path: the longest row path that is a prefix of it; 0 for none.
function row_of(path,    i, best, bestLength) {
    best = 0
    bestLength = -1
    for (i = 1; i <= rowCount; i++) {
        if (substr(path, 1, length(rowPrefix[i])) == rowPrefix[i] && length(rowPrefix[i]) > bestLength) {
            best = i
            bestLength = length(rowPrefix[i])
        }
    }
    return best
}

function is_acyclic(path) {
    return acyclic_folder(path) != ""
}

# The longest acyclic folder that covers a path; "" for none.
function acyclic_folder(path,    i, best) {
    best = ""
    for (i = 1; i <= acyclicCount; i++)
        if (substr(path, 1, length(acyclicPrefix[i])) == acyclicPrefix[i] && length(acyclicPrefix[i]) > length(best))
            best = acyclicPrefix[i]
    return best
}

# A file and its header are one unit. A source file without a header of its
# own adds to a class declared beside it: it counts with the header of its
# folder whose name its own begins with, the longest such name.
function unit_of(path,    s, folder, name, candidate, best) {
    if (path in unitCache)
        return unitCache[path]
    s = stem(path)
    if ((s in headerStem) || path ~ /\.(h|hh|hpp)$/)
        return unitCache[path] = s
    folder = dirname(s)
    name = basename(s)
    best = ""
    for (candidate in headersOfFolder) {
        split(candidate, pair, SUBSEP)
        if (pair[1] != folder)
            continue
        if (substr(name, 1, length(pair[2])) == pair[2] && length(pair[2]) > length(best))
            best = pair[2]
    }
    unitCache[path] = best == "" ? s : (folder == "" ? best : folder "/" best)
    return unitCache[path]
}

function strongconnect(v,    i, w, member, list) {
    index_[v] = nextIndex
    low[v] = nextIndex
    nextIndex++
    stack[++stackSize] = v
    onStack[v] = 1
    for (i = 1; i <= edgeCount[v]; i++) {
        w = edgeTo[v, i]
        if (!(w in index_)) {
            strongconnect(w)
            if (low[w] < low[v])
                low[v] = low[w]
        } else if (onStack[w] && index_[w] < low[v]) {
            low[v] = index_[w]
        }
    }
    if (low[v] != index_[v])
        return
    componentCount++
    list = 0
    do {
        member = stack[stackSize--]
        onStack[member] = 0
        component[member] = componentCount
        componentMember[componentCount, ++list] = member
    } while (member != v)
    componentSize[componentCount] = list
}

FILENAME == ARGV[1] {
    sub(/#.*/, "")
    if (NF == 0)
        next
    if ($1 == "acyclic") {
        if (NF == 1)
            fail_table(FNR, "acyclic names no path")
        for (i = 2; i <= NF; i++) {
            if ($i !~ /\/$/)
                fail_table(FNR, "acyclic path " $i " is not a folder (it must end in /)")
            acyclicPrefix[++acyclicCount] = $i
        }
        next
    }
    if (NF < 2) {
        fail_table(FNR, "row " $1 " names no library")
        next
    }
    if ($1 !~ /\/$/) {
        fail_table(FNR, "path " $1 " must end in / (a folder): a library is a folder, never files of one by name")
        next
    }
    prefix = $1
    for (i = 1; i <= rowCount; i++)
        if (rowPrefix[i] == prefix)
            fail_table(FNR, "path " $1 " has a row already (line " rowLine[i] ")")
    rowCount++
    rowPrefix[rowCount] = prefix
    rowLibrary[rowCount] = $2
    rowLine[rowCount] = FNR
    if (!($2 in library))
        libraryLine[$2] = FNR
    library[$2] = 1
    for (i = 3; i <= NF; i++) {
        if ($i == "-")
            continue
        if ($i == "*") {
            anyLibrary[$2] = 1
            continue
        }
        if (!(($2, $i) in uses)) {
            uses[$2, $i] = FNR
            useFrom[++useCount] = $2
            useTo[useCount] = $i
        }
    }
    next
}

function check_table(    i, k, a, b) {
    tableChecked = 1
    for (i = 1; i <= useCount; i++)
            if (!(useTo[i] in library))
            fail_table(uses[useFrom[i], useTo[i]], useFrom[i] " may include " useTo[i] ", which no row builds")
    # What each library may include: the closure of the rows' lists.
    for (i = 1; i <= useCount; i++)
        reach[useFrom[i], useTo[i]] = 1
    for (k in library)
        for (a in library)
            if ((a, k) in reach)
                for (b in library)
                    if ((k, b) in reach)
                        reach[a, b] = 1
    for (a in library)
        if ((a, a) in reach)
            fail_table(libraryLine[a], a " may include itself through the libraries it may include: the layers form a circle")
}

FILENAME == ARGV[2] {
    if (!tableChecked) {
        check_table()
        if (tableErrors)
            exit 2
    }
    exists[$0] = 1
    folder = $0
    if (sub(/\/.*/, "", folder))
        topFolder[folder] = 1
    fileCount++
    filePath[fileCount] = $0
    if ($0 ~ /\.(h|hh|hpp)$/) {
        headerStem[stem($0)] = 1
        headersOfFolder[dirname($0), basename(stem($0))] = 1
    }
    next
}

FILENAME == ARGV[3] {
    # path:line:text; the tree's paths hold no colon.
    first = index($0, ":")
    path = substr($0, 1, first - 1)
    rest = substr($0, first + 1)
    second = index(rest, ":")
    line = substr(rest, 1, second - 1)
    text = substr(rest, second + 1)
    open = index(text, "\"")
    text = substr(text, open + 1)
    included = substr(text, 1, index(text, "\"") - 1)

    # As the compiler looks: beside the file first, then from the root.
    target = normalize(dirname(path) "/" included)
    if (!(target in exists))
        target = normalize(included)
    if (!(target in exists)) {
        # A path from the root that names no file of the tree: a file moved
        # and this include was left behind.
        top = included
        sub(/\/.*/, "", top)
        if (index(included, "/") && (top in topFolder)) {
            missingCount++
            missingAt[missingCount] = path ":" line
            missingText[missingCount] = included
        }
        next
    }

    includeCount++
    includeFrom[includeCount] = path
    includeLine[includeCount] = line
    includeText[includeCount] = included
    includeTo[includeCount] = target
    next
}

$1 == "source" && NF == 3 {
    # A source path, relative to the root, and the library the build compiles it into.
    builtLibrary[++builtCount] = $2
    builtPath[builtCount] = $3
    next
}

$1 == "link" && NF == 3 {
    linkFrom[++linkCount] = $2
    linkTo[linkCount] = $3
    next
}

NF > 0 {
    printf "%s:%d: not a line of the build's list: %s\n", FILENAME, FNR, $0
    listErrors++
}

END {
    if (!tableChecked)
        check_table()
    if (tableErrors || listErrors)
        exit 2
    problems = 0

    for (i = 1; i <= fileCount; i++) {
        r = row_of(filePath[i])
        fileRow[filePath[i]] = r
        if (r == 0) {
            printf "%s: no row of %s covers this file\n", filePath[i], tableName
            problems++
        }
    }

    for (i = 1; i <= missingCount; i++) {
        printf "%s: includes \"%s\", which is no file of the tree\n", missingAt[i], missingText[i]
        problems++
    }

    for (i = 1; i <= includeCount; i++) {
        from = fileRow[includeFrom[i]]
        to = fileRow[includeTo[i]]
        if (from == 0 || to == 0)
            continue
        a = rowLibrary[from]
        b = rowLibrary[to]
        if (a == b || anyLibrary[a] || ((a, b) in reach))
            continue
        printf "%s:%s: includes \"%s\": %s may not include %s\n", includeFrom[i], includeLine[i], includeText[i], a, b
        problems++
    }

    for (i = 1; i <= builtCount; i++) {
        r = row_of(builtPath[i])
        if (r == 0) {
            printf "%s: built into %s, but no row of %s covers it\n", builtPath[i], builtLibrary[i], tableName
            problems++
        } else if (rowLibrary[r] != builtLibrary[i]) {
            printf "%s: built into %s, but its row (%s:%d) says %s\n", builtPath[i], builtLibrary[i], tableName,
                   rowLine[r], rowLibrary[r]
            problems++
        }
    }

    for (i = 1; i <= linkCount; i++) {
        a = linkFrom[i]
        b = linkTo[i]
        if (a == b || anyLibrary[a] || ((a, b) in reach))
            continue
        printf "%s links %s, which %s does not let it include\n", a, b, tableName
        problems++
    }

    if (acyclicCount) {
        for (i = 1; i <= includeCount; i++) {
            u = unit_of(includeFrom[i])
            w = unit_of(includeTo[i])
            unit[u] = 1
            unit[w] = 1
            if (u == w || ((u, w) in edge))
                continue
            edge[u, w] = i
            edgeTo[u, ++edgeCount[u]] = w
        }
        nextIndex = 0
        stackSize = 0
        for (u in unit)
            if (!(u in index_))
                strongconnect(u)
        for (c = 1; c <= componentCount; c++) {
            if (componentSize[c] < 2)
                continue
            checked = 0
            for (m = 1; m <= componentSize[c]; m++)
                if (is_acyclic(componentMember[c, m]))
                    checked = 1
            if (!checked)
                continue
            printf "include circle among %d files that must not form one:\n", componentSize[c]
            for (m = 1; m <= componentSize[c]; m++) {
                u = componentMember[c, m]
                for (k = 1; k <= edgeCount[u]; k++) {
                    w = edgeTo[u, k]
                    if (component[w] != c)
                        continue
                    e = edge[u, w]
                    printf "  %s:%s: includes \"%s\"\n", includeFrom[e], includeLine[e], includeText[e]
                }
            }
            problems++
        }

        # The acyclic folders themselves: no folder may reach back to itself
        # through another, even when no circle of files closes. Folder nodes
        # carry a prefix no file path has, so they share the graph with the units.
        firstFolderComponent = componentCount
        for (i = 1; i <= includeCount; i++) {
            f = acyclic_folder(includeFrom[i])
            g = acyclic_folder(includeTo[i])
            if (f == "" || g == "" || f == g)
                continue
            u = "\001" f
            w = "\001" g
            folderNode[u] = 1
            folderNode[w] = 1
            if ((u, w) in edge)
                continue
            edge[u, w] = i
            edgeTo[u, ++edgeCount[u]] = w
        }
        for (u in folderNode)
            if (!(u in index_))
                strongconnect(u)
        for (c = firstFolderComponent + 1; c <= componentCount; c++) {
            if (componentSize[c] < 2)
                continue
            printf "include circle among %d folders that must not form one:\n", componentSize[c]
            for (m = 1; m <= componentSize[c]; m++) {
                u = componentMember[c, m]
                for (k = 1; k <= edgeCount[u]; k++) {
                    w = edgeTo[u, k]
                    if (component[w] != c)
                        continue
                    e = edge[u, w]
                    printf "  %s:%s: includes \"%s\"\n", includeFrom[e], includeLine[e], includeText[e]
                }
            }
            problems++
        }
    }

    if (problems) {
        printf "check-layers: %d problem(s) against %s\n", problems, tableName
        exit 1
    }
    printf "check-layers: %d files and %d includes keep to %s\n", fileCount, includeCount, tableName
}
AWK
# The table as the messages name it: from the root when it lies in the tree.
table_name="$table"
[[ "$table" == "$root/"* ]] && table_name="${table#"$root/"}"
awk -v tableName="$table_name" -f "$work/check.awk" "$table" "$work/files" "$work/includes" "$sources"
