#!/usr/bin/env python3
"""Makes the two answer sounds of the drills: seikai.wav, a short bright two-note chime for a
right answer, and matigai.wav, a short soft low buzz for a wrong one. Both are mono 16-bit PCM
at 44100 Hz, well under a second, and start and end in silence so that cutting one off with
the other never clicks.

    make_sounds.py OUTPUT_FOLDER
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 44100


def envelope(t, attack, decay):
    """A quick smooth rise, then an exponential fall with the given time constant."""
    if t < 0:
        return 0.0
    if t < attack:
        return math.sin(0.5 * math.pi * t / attack) ** 2
    return math.exp(-(t - attack) / decay)


def bell(t, frequency):
    """A bell-like note: the fundamental with a few quieter partials that fade faster."""
    partials = ((1.0, 1.0, 1.0), (2.0, 0.35, 0.55), (3.0, 0.12, 0.35), (4.16, 0.06, 0.25))
    value = 0.0
    for ratio, level, life in partials:
        value += level * envelope(t, 0.008, 0.22 * life) * math.sin(2 * math.pi * frequency * ratio * t)
    return value


def chime(t):
    """ピンポン: E6 then C6, the second note ringing a little longer."""
    return bell(t, 1318.51) + 0.9 * bell(t - 0.16, 1046.50)


def buzz_tone(t, frequency):
    """A mellow buzz: odd harmonics falling off steeply, with a slow wobble in pitch."""
    wobble = 1.0 + 0.01 * math.sin(2 * math.pi * 6.0 * t)
    phase = 2 * math.pi * frequency * wobble * t
    return sum(math.sin(n * phase) / (n * n) for n in (1, 3, 5, 7))


def gate(t, start, end, attack=0.015, release=0.05):
    """1 between start and end, with soft edges."""
    if t < start or t > end:
        return 0.0
    rise = min(1.0, (t - start) / attack)
    fall = min(1.0, (end - t) / release)
    return math.sin(0.5 * math.pi * min(rise, fall)) ** 2


def fading(t, start, end, decay):
    """A gated note that fades from its start, so that it sounds a moment and then gives way."""
    return gate(t, start, end, attack=0.01) * math.exp(-max(0.0, t - start) / decay)


def buzzer(t):
    """ブブー: a short and a longer low buzz, each fading as it sounds."""
    return (fading(t, 0.00, 0.17, 0.08) + fading(t, 0.23, 0.62, 0.13)) * buzz_tone(t, 155.0)


# Both sounds stay this far below full scale at their loudest sample.
PEAK = 0.55
# The wrong-answer buzz is this many decibels quieter (in RMS) than the right-answer chime: a
# mistake is told gently, never louder than a success.
WRONG_BELOW_RIGHT_DB = 3.0


def render(voice, seconds):
    """The voice's samples, ending in silence, scaled so that the loudest one is 1."""
    count = int(seconds * RATE)
    samples = [voice(i / RATE) for i in range(count)]
    # The last 30 ms fade to nothing so that the file ends in silence.
    tail = int(0.03 * RATE)
    for i in range(tail):
        samples[count - tail + i] *= 1.0 - (i + 1) / tail
    loudest = max(abs(s) for s in samples) or 1.0
    return [s / loudest for s in samples]


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def pcm(samples, scale):
    return b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)


def write_wav(path, frames):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = Path(argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    right = render(chime, 0.85)
    wrong = render(buzzer, 0.66)
    right_scale = PEAK
    # The buzz is steady where the chime rings away, so at the same peak it would sound the
    # louder of the two; it is set by its RMS against the chime's, and never above the peak.
    wanted = rms(right) * right_scale * 10 ** (-WRONG_BELOW_RIGHT_DB / 20)
    wrong_scale = min(PEAK, wanted / rms(wrong))
    write_wav(folder / "seikai.wav", pcm(right, right_scale))
    write_wav(folder / "matigai.wav", pcm(wrong, wrong_scale))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
