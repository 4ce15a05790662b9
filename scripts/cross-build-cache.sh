# shellcheck shell=bash
# Sourced by the scripts that cross-build libraries for Windows from Debian's
# sources (build-qt-windows.sh, build-gmime-windows.sh, build-gsf-windows.sh):
# the cache folder one build goes into, and an apt configuration of the build's
# own that fetches sources while the system's sources, lists and caches stay as
# they are.
# The sourcing script defines say.

# Takes the cache folder of build $1 (a name that holds its version and a hash
# of what it is built from) and sets prefix, work (the build's scratch folder)
# and complete_mark ($prefix/$2, which the build writes last: a folder without
# it is what an interrupted run left). Waits while another run builds the same
# (both would build into the same folders). When the folder is complete, says
# so for $3, prints the folder and ends the script; otherwise starts the prefix
# and the work folder afresh.
claim_cache_folder() {
  local cache_dir="${XDG_CACHE_HOME:-$HOME/.cache}/quilla"
  prefix="$cache_dir/$1"
  work="$cache_dir/$1.work"
  complete_mark="$prefix/$2"
  mkdir -p "$cache_dir"
  exec 9>"$cache_dir/$1.lock"
  flock 9
  if [ -f "$complete_mark" ]; then
    say "$3 is already built"
    echo "$prefix"
    exit 0
  fi
  rm -rf "$work" "$prefix"
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d" "$work/src"
  # shellcheck disable=SC2034 # for the sourcing script's apt-get and apt-cache
  private_apt=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o "Acquire::Languages=none"
    # The downloads go to folders of this run, which apt's own download user
    # cannot write to.
    -o "APT::Sandbox::User=$(id -un)"
  )
}
