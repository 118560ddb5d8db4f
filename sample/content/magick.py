"""Pictures built as ImageMagick command lines: a base, then layers drawn in MVG and
composited over it. Soft layers (glows, mist) are drawn at a quarter of the size, blurred
there and scaled up, which looks the same and costs a sixteenth of the time."""

import shutil
import subprocess

CONVERT = shutil.which("convert") or "convert"


class Picture:
    def __init__(self, width, height, base="xc:none"):
        self.width = width
        self.height = height
        self.args = ["-size", f"{width}x{height}", base]

    def layer(self, draw, blur=0.0, opacity=1.0):
        """Sharp shapes: drawn at full size, blurred by a small sigma."""
        args = ["(", "-size", f"{self.width}x{self.height}", "xc:none", "-draw", draw]
        if blur:
            args += ["-blur", f"0x{blur}"]
        self._close(args, opacity)
        return self

    def soft(self, draw, blur, opacity=1.0):
        """Glows and haze: the shapes in full-size coordinates, blurred by a large sigma."""
        w, h = max(1, self.width // 4), max(1, self.height // 4)
        args = ["(", "-size", f"{w}x{h}", "xc:none", "-draw", "scale 0.25,0.25 " + draw,
                "-blur", f"0x{blur / 4:.2f}", "-resize", f"{self.width}x{self.height}!"]
        self._close(args, opacity)
        return self

    def image(self, args, opacity=1.0, compose=None):
        """Any ImageMagick image sequence of the picture's size laid over it."""
        self._close(["("] + list(args), opacity, compose)
        return self

    def _close(self, args, opacity, compose=None):
        if opacity != 1.0:
            args += ["-channel", "A", "-evaluate", "multiply", f"{opacity}", "+channel"]
        args += [")"]
        if compose:
            args += ["-compose", compose, "-composite", "-compose", "over"]
        else:
            args += ["-composite"]
        self.args += args

    def save_png(self, path):
        run(self.args + ["-depth", "8", "PNG32:" + str(path)])

    def save_jpeg(self, path, quality=90):
        """A JFIF colour file (".j"): the picture flattened on black."""
        run(self.args + ["-background", "black", "-flatten", "-quality", str(quality), "JPG:" + str(path)])

    def save_jpeg_pair(self, colour_path, alpha_path, quality=90):
        """A colour file (".j") and its alpha as a grey JPEG (".aj")."""
        run(self.args + ["(", "+clone", "-alpha", "extract", "-colorspace", "gray", "-quality", str(quality),
                         "-write", "JPG:" + str(alpha_path), "+delete", ")",
                         "-background", "black", "-alpha", "remove", "-quality", str(quality), "JPG:" + str(colour_path)])

    def save_dds(self, path):
        """Block-compressed with an alpha channel (DXT5), no mip maps."""
        run(self.args + ["-define", "dds:compression=dxt5", "-define", "dds:mipmaps=0", "DDS:" + str(path)])


def run(args):
    subprocess.run([CONVERT] + args, check=True)
