"""The sample's video, made with ffmpeg's Theora encoder: two seconds at 25 frames per
second, a warm red left half and a cool blue right half, so the screen shows known colours at
known places whatever the frame; the frame's number at the bottom left makes every frame its
own (the encoder keeps no frame that repeats the one before)."""

import os
import shutil
import subprocess

FFMPEG = shutil.which("ffmpeg") or "ffmpeg"
WIDTH, HEIGHT = 256, 192
LEFT, RIGHT = "0xC83C28", "0x2850C8"


def make(target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    picture = (f"color=c={LEFT}:s={WIDTH}x{HEIGHT}:r=25:d=2,"
               f"drawbox=x={WIDTH // 2}:y=0:w={WIDTH // 2}:h={HEIGHT}:color={RIGHT}:t=fill,"
               f"drawtext=text=%{{n}}:x=8:y={HEIGHT - 24}:fontsize=16:fontcolor=white")
    subprocess.run([FFMPEG, "-v", "error", "-y", "-f", "lavfi", "-i", picture, "-an", "-c:v", "libtheora",
                    "-q:v", "10", "-pix_fmt", "yuv420p", target], check=True)
