package fusebox.fake;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the phone's activity in the vibrator bridge test: it hands out
 * its vibrator as the "vibrator" system service and records every lookup.
 */
public class Activity {
    private final Vibrator vibrator;
    private final List<String> lookups = new ArrayList<>();

    /** When true, the activity has no vibrator service (getSystemService gives null). */
    public boolean withoutVibrator = false;
    /** When true, the "vibrator" service is an object without the vibrator's methods. */
    public boolean serviceOfAnotherKind = false;
    /** When true, getSystemService throws, as a platform refusing the service would. */
    public boolean lookupThrows = false;

    public Activity(Vibrator vibrator) {
        this.vibrator = vibrator;
    }

    public Object getSystemService(String name) {
        lookups.add(name);
        if (lookupThrows) throw new SecurityException("no permission for " + name);
        if (withoutVibrator || !"vibrator".equals(name)) return null;
        if (serviceOfAnotherKind) return new Object();
        return vibrator;
    }

    /** The names asked for, one per lookup, separated by commas. */
    public String lookups() {
        return String.join(",", lookups);
    }
}
