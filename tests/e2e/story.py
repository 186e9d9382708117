"""Reads the staged story files, so the end-to-end tests can check what the game shows against
what the files say."""
import os
import xml.etree.ElementTree as ElementTree

import harness


def document(name):
    return ElementTree.parse(os.path.join(harness.GAME_DIR, name)).getroot()


def briefing(number, english=False):
    root = document("EnglishDialogMission.xml" if english else "DialogMission.xml")
    return root.findall("mission")[number].findall("dialog")


def scenes(english=False):
    return document("EnglishPresentationGame.xml" if english else "PresentationGame.xml").findall("scene")


def text(element):
    return (element.text or "").rstrip()
