"""The yardstick of lumastack_bench: the obvious OpenCV pipeline for a burst, on one thread.

Usage: opencv_stack.py BURST WIDTH HEIGHT ROUNDS
Prints the least seconds that a round took, and the number of frames merged.
"""

import sys
import time

import cv2
import numpy as np


def stack(frames):
    size = frames[0].shape[1::-1]
    reference = cv2.cvtColor(frames[0], cv2.COLOR_YUV2GRAY_UYVY)
    corners = cv2.goodFeaturesToTrack(reference, 50, 0.01, 14)
    total = cv2.cvtColor(frames[0], cv2.COLOR_YUV2BGR_UYVY).astype(np.uint16)
    merged = 1
    for frame in frames[1:]:
        luma = cv2.cvtColor(frame, cv2.COLOR_YUV2GRAY_UYVY)
        moved, found, _ = cv2.calcOpticalFlowPyrLK(reference, luma, corners, None, winSize=(31, 31), maxLevel=3)
        model, _ = cv2.estimateAffinePartial2D(corners[found == 1], moved[found == 1], ransacReprojThreshold=2)
        if model is None:
            continue
        colour = cv2.cvtColor(frame, cv2.COLOR_YUV2BGR_UYVY)
        total += cv2.warpAffine(colour, model, size, flags=cv2.INTER_LINEAR | cv2.WARP_INVERSE_MAP)
        merged += 1
    curve = (255 * np.linspace(0, 1, 256) ** (1 / 1.8)).astype(np.uint8)
    return cv2.LUT(cv2.convertScaleAbs(total, alpha=1 / merged), curve), merged


def main():
    width, height, rounds = map(int, sys.argv[2:])
    frames = np.fromfile(sys.argv[1], np.uint8).reshape(-1, height, width, 2)
    cv2.setNumThreads(1)
    seconds = []
    for _ in range(rounds):
        start = time.perf_counter()
        _, merged = stack(frames)
        seconds.append(time.perf_counter() - start)
    print(min(seconds), merged)


if __name__ == "__main__":
    main()
