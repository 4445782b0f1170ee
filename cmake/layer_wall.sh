#!/usr/bin/env bash
# The layer wall: runs one compile of a layer, then reads the list of files
# the compiler opened (its -MF file) and refuses any that lies outside what
# the layer was given to see. A view leaves a folder open to `..` and to
# absolute paths; a check of what was really read leaves nothing open.
#
#   layer_wall.sh VIEWS SYSTEM_DIR... -- COMPILER ARGS...
#
# A file may come from the compiler's own folders (SYSTEM_DIR), from an
# include folder that is no view, or, through a view (a folder under VIEWS),
# from what the view links to. The file being
# compiled is not checked: it is the layer's own.
set -uo pipefail

views=$1
shift
system=()
while (($#)) && [[ $1 != -- ]]; do
    system+=("$1")
    shift
done
shift

depfile="" object="" source=""
includes=()
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
    a=${args[i]}
    case $a in
        -MF) depfile=${args[i + 1]} ;;
        -o) object=${args[i + 1]} ;;
        -c) source=${args[i + 1]} ;;
        -I | -isystem | -iquote | -idirafter) includes+=("${args[i + 1]}") ;;
        -I?*) includes+=("${a#-I}") ;;
    esac
done

"$@" || exit

if [[ -z $depfile || ! -f $depfile ]]; then
    echo "layer wall: no list of the files read for ${source:-this compile} (-MF): cannot check it" >&2
    rm -f -- "$object"
    exit 1
fi

build_layers=""
allowed=()
for dir in "${system[@]}"; do
    [[ -d $dir ]] && allowed+=("$(realpath -e -- "$dir")")
done
for dir in "${includes[@]}"; do
    [[ -d $dir ]] || continue
    if [[ $dir == "$views"/* ]]; then
        # A view: each link in it names what the layer may see.
        while IFS= read -r target; do allowed+=("$target"); done < <(find "$dir" -type l -exec realpath -e -- {} +)
        build_layers=1
    else
        allowed+=("$(realpath -e -- "$dir")")
    fi
done
[[ -n $build_layers ]] || exit 0  # not a layer: nothing to guard

# The make rule: "object: dep dep \<newline> dep ...".
read -r -a deps < <(sed -e 's/\\$//' -e 's/^[^:]*: *//' -- "$depfile" | tr '\n' ' ')
own=$(realpath -e -- "$source")
refused=0
while IFS= read -r file; do
    [[ $file == "$own" ]] && continue
    ok=""
    for a in "${allowed[@]}"; do
        if [[ $file == "$a" || $file == "$a"/* ]]; then
            ok=1
            break
        fi
    done
    if [[ -z $ok ]]; then
        echo "layer wall: $source includes $file, which its layer does not see" >&2
        refused=1
    fi
done < <(realpath -e -- "${deps[@]}")

if ((refused)); then
    rm -f -- "$object"
    exit 1
fi
