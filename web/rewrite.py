# Rewrites files of the page's asset copy smaller, on every core, under their own names: the
# shared part of web/pictures.py and web/sounds.py. Each result, or the note that a file stays
# as it is, is kept in a cache folder by the file's content hash and the settings, so a rebuild
# encodes only new files.
import concurrent.futures
import hashlib
import os
import sys
import tempfile


def _one(job):
    """(path, the cached smaller file or None, bytes before, bytes after)"""
    path, cache, settings, encode, suffix = job
    with open(path, "rb") as f:
        data = f.read()
    key = os.path.join(cache, hashlib.sha256(data + settings.encode()).hexdigest())
    if os.path.exists(key + ".kept"):
        return path, None, len(data), len(data)
    if not os.path.exists(key + suffix):
        fd, out = tempfile.mkstemp(suffix=suffix, dir=cache)
        os.close(fd)
        if encode(path, out) and os.path.getsize(out) < len(data):
            os.replace(out, key + suffix)
        else:
            os.remove(out)
            open(key + ".kept", "w").close()
            return path, None, len(data), len(data)
    return path, key + suffix, len(data), os.path.getsize(key + suffix)


def rewrite_all(extension, suffix, settings, encode, what):
    """For each file ending in `extension`: `encode(path, out)` writes a file to stand for it to
    `out` (a name ending in `suffix`) and says whether it does; a file it declines, or that does
    not come out smaller, stays as it is."""
    root, cache = sys.argv[1], sys.argv[2]
    os.makedirs(cache, exist_ok=True)
    jobs = [(os.path.join(d, n), cache, settings, encode, suffix)
            for d, _, names in os.walk(root) for n in sorted(names) if n.endswith(extension)]
    before = after = kept = 0
    with concurrent.futures.ProcessPoolExecutor(os.cpu_count()) as pool:
        for path, new, old_bytes, new_bytes in pool.map(_one, jobs, chunksize=4):
            before += old_bytes
            after += new_bytes
            if new:
                with open(new, "rb") as src, open(path, "wb") as dst:
                    dst.write(src.read())
            else:
                kept += 1
    print(f"web/build: {len(jobs)} {what}, {before} bytes before, {after} after ({kept} kept as they were)")
