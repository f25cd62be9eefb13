#!/usr/bin/env python3
"""The table of one bench/scene/run.sh log: the sprite scene's frame times by sprite count, the engine
beside SDL2's renderers with their ratios and the memory traffic of the engine's sprites alone, and
the idle CPU of the game's title and the engine's empty state beside the peers' idle program. Where
the log holds several rounds of a program at one count, its cells are the medians of the rounds'
medians and p95s.
usage: python3 bench/scene/table.py LOG"""
import re
import statistics
import sys

FRAME = re.compile(r'^(\w+)\s+(\S+)\s+N=(\d+)\s.*median_ms=([\d.]+) p95_ms=([\d.]+)')
IDLE = re.compile(r'^idle (\S+) cpu_percent=([\d.]+)')
MEMCPY = re.compile(r'hot_median_ms=([\d.]+)')
FAILED = re.compile(r'^FAILED (\S+) (\S+) N=(\d+)')
# The name each scene program prints for itself.
WHO = {'peer_sdl': 'sdl2', 'bench_scene': 'zanth', 'lines_ref': 'lines', 'bench_pxl_scene': 'pxl'}

# Columns of the scene table: heading, (program, mode) in the log.
COLUMNS = [('platform per-call', ('zanth', 'software-percall')),
           ("engine's sprite lines alone", ('lines', 'alone')), ('pxl blit', ('pxl', 'blit')),
           ('SDL2 software', ('sdl2', 'software')), ('pxl gl', ('pxl', 'gl')),
           ('pxl gl at window size', ('pxl', 'gl-window')), ('SDL2 GL', ('sdl2', 'opengl'))]
RATIOS = [('pxl blit / SDL2 software', ('pxl', 'blit'), ('sdl2', 'software')),
          ('pxl gl / SDL2 GL', ('pxl', 'gl'), ('sdl2', 'opengl'))]


def ratio(a, b):
    return f'{a / b:.2f}' if a is not None and b else 'n/a'


def main(path):
    frames, idle, memcpy, notes, failed = {}, {}, [], [], set()
    for line in open(path):
        if line.startswith('#'):
            notes.append(line.strip('# \n'))
        if m := FRAME.match(line):
            frames.setdefault((m[1], m[2], int(m[3])), []).append((float(m[4]), float(m[5])))
        elif m := FAILED.match(line):
            mode = 'software-percall' if m[1] == 'bench_scene' else m[2]
            failed.add((WHO.get(m[1], m[1]), mode))
        elif m := IDLE.match(line):
            idle[m[1]] = float(m[2])
        if m := MEMCPY.search(line):
            memcpy.append(float(m[1]))
    frames = {key: tuple(statistics.median(r[i] for r in rounds) for i in (0, 1))
              for key, rounds in frames.items()}
    for note in notes:
        print(note)
    if memcpy:
        print(f'memcpy of one 800x600x4 frame, hot: {min(memcpy):.3f} ms (the floor of a full-frame present)')
    print()

    print('Sprite scene, ms per frame: median (p95)\n')
    print('| N | ' + ' | '.join(h for h, _ in COLUMNS) + ' | ' + ' | '.join(h for h, _, _ in RATIOS) + ' |')
    print('|---:|' + '---:|' * (len(COLUMNS) + len(RATIOS)))
    ran = {k[:2] for k in frames} | failed
    for n in sorted({k[2] for k in frames}):
        def median(who):
            return frames.get((*who, n), (None,))[0]
        # A program the log never ran (an older log) shows '-'; one that ran and failed, 'failed'.
        cells = [f'{frames[(*who, n)][0]:.2f} ({frames[(*who, n)][1]:.2f})' if (*who, n) in frames
                 else 'failed' if who in ran else '-' for _, who in COLUMNS]
        cells += [ratio(median(a), median(b)) for _, a, b in RATIOS]
        print(f'| {n:,} | ' + ' | '.join(cells) + ' |')
    print()

    print('Idle, share of one core in % (ratio to the peers\' idle program)\n')
    print('| screen | blit (headless) | peer software (headless) | blit / peer | gl | peer GL | gl / peer |')
    print('|---|---:|---:|---:|---:|---:|---:|')
    # Rows: name, blit entry, GL entry. The silent title is measured blitting only, and logs from
    # before it was measured have no such row.
    rows = [('game title', 'title-blit', 'title-gl'),
            ('game title without a sound device', 'title-blit-silent', None),
            ('engine empty state', 'empty-blit', 'empty-gl')]
    peer_blit, peer_gl = idle.get('peer-blit'), idle.get('peer-gl')
    show = lambda v: f'{v:.2f}' if v is not None else 'failed'
    for name, blit_key, gl_key in rows:
        if blit_key not in idle and gl_key is None:
            continue
        blit = idle.get(blit_key)
        cells = [show(blit), show(peer_blit), ratio(blit, peer_blit)]
        if gl_key:
            gl = idle.get(gl_key)
            cells += [show(gl), show(peer_gl), ratio(gl, peer_gl)]
        else:
            cells += ['-'] * 3
        print(f'| {name} | ' + ' | '.join(cells) + ' |')


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
