#!/usr/bin/env bash
# Replays repeat a game only when every random draw comes from the kit's two generators, in the
# same order. This fails when game, shell, kit or archive code reaches for another generator.
set -u
root=$1
hits=$(grep -rnE '\bstd::rand\b|\bsrand[[:space:]]*\(|(^|[^_[:alnum:]:.>])rand[[:space:]]*\(|#include[[:space:]]*<random>|\bstd::(mt19937|minstd_rand|default_random_engine|random_device)\b' \
  "$root/front" "$root/game" "$root/shell" "$root/kit" "$root/archive" "$root/app" \
  --include='*.cpp' --include='*.h' | grep -v '^'"$root"'/kit/base/')
if [ -n "$hits" ]; then
  echo "Random draws must come from kit::rng (kit/base/random.h). Found:"
  echo "$hits"
  exit 1
fi
echo "no stray random generators"
