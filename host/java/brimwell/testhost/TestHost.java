package brimwell.testhost;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/**
 * The test host's memory: every host method the library calls records itself here, and the
 * native side reads the record back. Also loads the executable's natives into the JVM.
 */
public final class TestHost {
    private static final List<String> calls = new ArrayList<>();

    private TestHost() {}

    /** Records one call as "name(arg1,arg2)"; a null argument shows as "null". */
    public static synchronized void record(String name, Object... args) {
        StringBuilder line = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(',');
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
    }

    /** Every call recorded since the last take, one per line, oldest first; empties the record. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /**
     * Loads a native library by name. A test executable that exports JNI_OnLoad_<name> is taken
     * as that library, so the natives it exports resolve for every class of this class loader.
     */
    public static void loadLibrary(String name) {
        System.loadLibrary(name);
    }

    /** Whether the class at this dotted name declares a native method of this name. */
    public static boolean declaresNative(String className, String methodName) {
        try {
            for (Method method : Class.forName(className).getDeclaredMethods()) {
                if (method.getName().equals(methodName) && Modifier.isNative(method.getModifiers())) return true;
            }
        } catch (ClassNotFoundException e) {
            return false;
        }
        return false;
    }
}
