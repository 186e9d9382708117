// Parsing cost of the eight story files as staged in the game folder. The game parses four of
// them at start-up and four again at each language switch, inside a key handler.
//
// The files are read from THOLM_GAME_DIR, or from the folder named by the environment variable
// THOLM_STORY_DIR when it is set.
#include "story/XmlNode.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct StoryFile {
    const char* name;
    const char* rootName;
};

const StoryFile storyFiles[] = {
    {"DialogMission.xml", "gamedialog"},
    {"EnglishDialogMission.xml", "gamedialog"},
    {"PresentationGame.xml", "presentation"},
    {"EnglishPresentationGame.xml", "presentation"},
    {"end.xml", "gamedialog"},
    {"EnglishEnd.xml", "gamedialog"},
    {"Credits.xml", "credits"},
    {"EnglishCredits.xml", "credits"},
};

struct LoadedFile {
    std::string path;
    const char* rootName;
    std::string bytes;
};

std::vector<LoadedFile> loadedFiles;

bool readWholeFile(const std::string& path, std::string* bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    char chunk[16384];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        bytes->append(chunk, count);
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

void requireParsed(benchmark::State& state, const XmlParseResult& result, const LoadedFile& file) {
    if (result.code != XmlNoError) {
        std::string error = file.path + ": " + XmlNode::resultMessage(result.code);
        state.SkipWithError(error.c_str());
    }
}

// From memory: encoding detection, parsing and the root search.
void parseStoryFile(benchmark::State& state, const LoadedFile* file) {
    XmlParseResult result;
    for (auto _ : state) {
        XmlNode root = XmlNode::readBytes(file->bytes, file->rootName, &result);
        benchmark::DoNotOptimize(root);
    }
    requireParsed(state, result, *file);
    state.SetBytesProcessed(state.iterations() * (int64_t)file->bytes.size());
}

// What a language switch costs: four files read from disk and parsed.
void readEnglishStory(benchmark::State& state) {
    for (auto _ : state) {
        for (const LoadedFile& file : loadedFiles) {
            if (file.path.find("/English") == std::string::npos) {
                continue;
            }
            XmlParseResult result;
            XmlNode root = XmlNode::readFile(file.path.c_str(), file.rootName, &result);
            benchmark::DoNotOptimize(root);
            requireParsed(state, result, file);
        }
    }
}

// Every briefing line as the dialog board takes it, one childNamed scan per line.
void walkBriefings(benchmark::State& state, const LoadedFile* file) {
    XmlParseResult result;
    XmlNode root = XmlNode::readBytes(file->bytes, file->rootName, &result);
    requireParsed(state, result, *file);
    int64_t lines = 0;
    for (auto _ : state) {
        for (int mission = 0;; ++mission) {
            XmlNode briefing = root.childNamed("mission", mission);
            if (briefing.isNull()) {
                break;
            }
            for (int index = 0;; ++index) {
                XmlNode line = briefing.childNamed("dialog", index);
                if (line.isNull()) {
                    break;
                }
                benchmark::DoNotOptimize(line.textAt(0));
                benchmark::DoNotOptimize(line.attributeValue("material"));
                ++lines;
            }
        }
    }
    state.SetItemsProcessed(lines);
}

} // namespace

int main(int argc, char** argv) {
    const char* overrideDir = std::getenv("THOLM_STORY_DIR");
    std::string folder = overrideDir ? overrideDir : THOLM_GAME_DIR;
    bool missing = false;
    for (const StoryFile& story : storyFiles) {
        LoadedFile file{folder + "/" + story.name, story.rootName, std::string()};
        if (!readWholeFile(file.path, &file.bytes)) {
            std::fprintf(stderr, "XmlParseBench: story file missing: %s\n", file.path.c_str());
            missing = true;
            continue;
        }
        loadedFiles.push_back(file);
    }
    if (missing) {
        std::fprintf(stderr, "XmlParseBench: build the game folder first, or set THOLM_STORY_DIR\n");
        return 1;
    }

    for (const LoadedFile& file : loadedFiles) {
        std::string name = "Parse/" + file.path.substr(folder.size() + 1);
        benchmark::RegisterBenchmark(name.c_str(), parseStoryFile, &file);
    }
    benchmark::RegisterBenchmark("ReadEnglishStory", readEnglishStory);
    benchmark::RegisterBenchmark("WalkBriefings/DialogMission.xml", walkBriefings, &loadedFiles[0]);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
