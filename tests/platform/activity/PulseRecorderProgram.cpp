// Records from a PulseAudio source, as another program in a call would, with its stream corked
// or running, or as a level meter does. Prints "ready" once the server has the stream, then
// records until it is ended.
// Usage: kovani_pulse_recorder SOURCE corked|running|meter
#include <cstdio>
#include <cstring>
#include <pulse/pulseaudio.h>

namespace {

struct Recorder {
    const char* source = nullptr;
    pa_stream_flags_t flags = PA_STREAM_NOFLAGS;
    pa_stream* stream = nullptr;
};

void streamState(pa_stream* stream, void* /*data*/)
{
    if (pa_stream_get_state(stream) == PA_STREAM_READY) {
        std::puts("ready");
        std::fflush(stdout);
    }
}

void contextState(pa_context* context, void* data)
{
    auto* recorder = static_cast<Recorder*>(data);
    if (pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 1};
    recorder->stream = pa_stream_new(context, "capture", &spec, nullptr);
    pa_stream_set_state_callback(recorder->stream, streamState, nullptr);
    pa_stream_connect_record(recorder->stream, recorder->source, nullptr, recorder->flags);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    Recorder recorder;
    recorder.source = argv[1];
    if (std::strcmp(argv[2], "corked") == 0)
        recorder.flags = PA_STREAM_START_CORKED;
    else if (std::strcmp(argv[2], "meter") == 0)
        recorder.flags = PA_STREAM_PEAK_DETECT;
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "pulse recorder");
    pa_context_set_state_callback(context, contextState, &recorder);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return 1;
    int result = 0;
    pa_mainloop_run(loop, &result);
    return result;
}
