# Sourced by the benchmark scripts that run whole corpora: the processors
# this shell may use, and clips cut from one long recording.
#   usable: their numbers, one per line; processors: how many; core: the first
usable=$(taskset -cp $$ | sed 's/.*: *//' | tr ',' '\n' |
  awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c }')
processors=$(wc -w <<<"$usable")
core=$(head -1 <<<"$usable")

# cut_clips SOURCE DIR COUNT SECONDS STRIDE: COUNT clips of SECONDS, clip i from
# sample i x STRIDE of SOURCE, wrapped around its end.
cut_clips() {
  local source=$1 dir=$2 count=$3 seconds=$4 stride=$5
  local bytes=$((seconds * 11025 * 2)) total
  total=$(stat -c %s "$source")
  mkdir -p "$dir"
  for ((i = 0; i < count; i++)); do
    dd if="$source" of="$(printf '%s/clip%04d.wav' "$dir" "$i")" bs=65536 status=none \
      iflag=skip_bytes,count_bytes skip=$(((i * stride * 2) % (total - bytes))) count=$bytes
  done
}
