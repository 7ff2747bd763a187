package fusebox.fake;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Stands in for the phone's vibrator service in the vibrator bridge test: it
 * records each call with the Java types its arguments arrived as.
 */
public class Vibrator {
    private final List<String> calls = new ArrayList<>();

    /** When true, every call is recorded and then throws, as a busy or broken service might. */
    public boolean failing = false;

    public void vibrate(long milliseconds) {
        record("vibrate(long " + milliseconds + ")");
    }

    /** Not a method the bridge may use: a duration passed as an int would land here. */
    public void vibrate(int milliseconds) {
        record("vibrate(int " + milliseconds + ")");
    }

    public void vibrate(long[] pattern, int repeat) {
        record("vibrate(long[] " + Arrays.toString(pattern) + ", int " + repeat + ")");
    }

    public void cancel() {
        record("cancel()");
    }

    /** The calls so far, one per line. */
    public String calls() {
        return String.join("\n", calls);
    }

    private void record(String call) {
        calls.add(call);
        if (failing) throw new IllegalStateException("vibrator is busy");
    }
}
