package brimwell.testhost;

/** Static methods of every shape the JNI helper calls, for the helper's own tests. */
public final class Probe {
    private Probe() {}

    public static void touch() {
        TestHost.record("touch");
    }

    public static int sum(int a, int b) {
        return a + b;
    }

    public static boolean invert(boolean value) {
        return !value;
    }

    public static String describe(String text, int number, boolean flag, float fraction) {
        TestHost.record("describe", text, number, flag, fraction);
        return text + "|" + number + "|" + flag + "|" + fraction;
    }

    public static String echo(String text) {
        return text;
    }

    /** The UTF-16 code units of a text as hex, to check what reached Java exactly. */
    public static String codeUnits(String text) {
        StringBuilder units = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            if (i > 0) units.append(' ');
            units.append(String.format("%04x", (int) text.charAt(i)));
        }
        return units.toString();
    }

    /** Builds a text from UTF-16 code units given as hex, lone surrogates included. */
    public static String fromCodeUnits(String hex) {
        StringBuilder text = new StringBuilder();
        for (String unit : hex.trim().split(" +")) {
            if (!unit.isEmpty()) text.append((char) Integer.parseInt(unit, 16));
        }
        return text.toString();
    }

    public static String nothing() {
        return null;
    }

    public static void fail() {
        throw new IllegalStateException("probe failure");
    }

    /** Exported by the test executable: answers twice its argument. */
    static native int twiceNative(int value);

    /** Declared but exported by nobody: calling it throws UnsatisfiedLinkError. */
    static native void unexportedNative();

    public static int invoke_twiceNative(int value) {
        return twiceNative(value);
    }

    public static void invoke_unexportedNative() {
        unexportedNative();
    }
}
